#include "engine/physics/TriggerPairs.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

TriggerPairs::Key TriggerPairs::KeyOf(const Collider& a, const Collider& b) {
  const uint64_t first = a.sequence_;
  const uint64_t second = b.sequence_;
  return first < second ? Key{first, second} : Key{second, first};
}

void TriggerPairs::Found(Collider& a, Collider& b) {
  Key key = KeyOf(a, b);
  if (a.sequence_ == key.first) {
    found_.push_back({key, {&a, &b}});
  } else {
    found_.push_back({key, {&b, &a}});
  }
}

bool TriggerPairs::Overlapping(const Collider& a, const Collider& b) const {
  return current_.count(KeyOf(a, b)) > 0;
}

void TriggerPairs::Report() {
  std::sort(found_.begin(), found_.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  found_.erase(std::unique(found_.begin(), found_.end(), [](const auto& x, const auto& y) { return x.first == y.first; }),
               found_.end());

  // Both lists are sorted by key; references are taken before any callback can destroy things.
  std::vector<Pair> exits;
  std::vector<std::pair<Key, Pair>> enters;
  auto seen = found_.begin();
  for (auto it = current_.begin(); it != current_.end();) {
    while (seen != found_.end() && seen->first < it->first) {
      enters.push_back({seen->first, {seen->second.first, seen->second.second}});
      ++seen;
    }
    if (seen != found_.end() && seen->first == it->first) {
      ++seen;
      ++it;
    } else {
      exits.push_back(it->second);
      it = current_.erase(it);
    }
  }
  for (; seen != found_.end(); ++seen) enters.push_back({seen->first, {seen->second.first, seen->second.second}});
  found_.clear();

  for (const Pair& pair : exits) Send(pair, false);
  for (auto& [key, pair] : enters) {
    // A callback may have taken either collider out of the world meanwhile.
    if (!pair.a || !pair.b || !pair.a->physics_ || !pair.b->physics_) continue;
    if (!current_.emplace(key, pair).second) continue;
    Send(pair, true);
  }
}

void TriggerPairs::EndOverlapsOf(Collider& collider) {
  std::vector<Pair> ended;
  for (auto it = current_.begin(); it != current_.end();) {
    if (it->second.a.Get() == &collider || it->second.b.Get() == &collider) {
      ended.push_back(it->second);
      it = current_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Pair& pair : ended) Send(pair, false);
}

void TriggerPairs::Send(const Pair& pair, bool enter) {
  if (pair.a && pair.b) Tell(*pair.a, *pair.b, enter);
  if (pair.a && pair.b) Tell(*pair.b, *pair.a, enter);
}

namespace {

// The behaviours to tell, held weakly since a callback may destroy any of them. An object
// carries a handful, kept without allocating; more spill into a vector.
class Listeners {
 public:
  void AddOf(const GameObject& object) {
    for (const auto& component : object.GetComponents()) {
      auto* behaviour = ComponentCast<Behaviour>(component.get());
      if (!behaviour || component->IsDestroyed()) continue;
      if (count_ < held_.size()) {
        held_[count_++] = behaviour;
      } else {
        more_.emplace_back(behaviour);
      }
    }
  }
  size_t Size() const { return count_ + more_.size(); }
  Behaviour* At(size_t i) const { return i < count_ ? held_[i].Get() : more_[i - count_].Get(); }

 private:
  std::array<Ref<Behaviour>, 8> held_;
  size_t count_ = 0;
  std::vector<Ref<Behaviour>> more_;
};

}  // namespace

void TriggerPairs::Tell(Collider& self, Collider& other, bool enter) {
  Listeners listeners;
  listeners.AddOf(self.GetGameObject());
  Rigidbody* body = self.GetAttachedRigidbody();
  if (body && &body->GetGameObject() != &self.GetGameObject()) listeners.AddOf(body->GetGameObject());
  Ref<Collider> otherRef(&other);
  for (size_t i = 0; i < listeners.Size(); ++i) {
    if (!otherRef) return;
    Behaviour* listener = listeners.At(i);
    if (!listener || !listener->IsActiveAndEnabled()) continue;
    if (enter) {
      listener->OnTriggerEnter(*otherRef);
    } else {
      listener->OnTriggerExit(*otherRef);
    }
  }
}

}  // namespace engine
