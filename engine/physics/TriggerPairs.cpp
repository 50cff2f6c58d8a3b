#include "engine/physics/TriggerPairs.h"

#include <algorithm>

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

void TriggerPairs::Tell(Collider& self, Collider& other, bool enter) {
  std::vector<Ref<Behaviour>> listeners;
  for (Behaviour* behaviour : self.GetGameObject().GetComponents<Behaviour>()) listeners.emplace_back(behaviour);
  Rigidbody* body = self.GetAttachedRigidbody();
  if (body && &body->GetGameObject() != &self.GetGameObject()) {
    for (Behaviour* behaviour : body->GetGameObject().GetComponents<Behaviour>()) listeners.emplace_back(behaviour);
  }
  Ref<Collider> otherRef(&other);
  for (auto& listener : listeners) {
    if (!otherRef) return;
    if (!listener || !listener->IsActiveAndEnabled()) continue;
    if (enter) {
      listener->OnTriggerEnter(*otherRef);
    } else {
      listener->OnTriggerExit(*otherRef);
    }
  }
}

}  // namespace engine
