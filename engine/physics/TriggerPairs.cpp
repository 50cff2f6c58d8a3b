/*
 * Turns the overlaps found in a physics step into enter and exit callbacks by comparing them with
 * a hash table of those already reported. BeginStep must come first, then Found for the overlaps,
 * then Report. Found stamps known pairs with the step number and queues unknown ones in fresh_;
 * Report ends the unstamped pairs before it enters the queued ones. The table changes before the
 * matching callback goes out, so a callback may end overlaps itself.
 */
#include "engine/physics/TriggerPairs.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

TriggerPairs::Key TriggerPairs::KeyOf(const Collider& a, const Collider& b) {
  // The lower sequence goes first, so 7 with 3 and 3 with 7 both give {3, 7}.
  const uint64_t first = a.sequence_;
  const uint64_t second = b.sequence_;
  return first < second ? Key{first, second} : Key{second, first};
}

void TriggerPairs::SortByKey(std::vector<Overlap>& overlaps) {
  std::sort(overlaps.begin(), overlaps.end(), [](const Overlap& x, const Overlap& y) { return x.key < y.key; });
}

size_t TriggerPairs::Home(const Key& key) const {
  const uint64_t hash = (key.first * 0x9E3779B97F4A7C15ull) ^ (key.second * 0xC2B2AE3D27D4EB4Full);
  // The mask stands in for a modulo because the size is a power of two; the table must not be
  // empty here.
  return static_cast<size_t>(hash ^ (hash >> 29)) & (slots_.size() - 1);
}

size_t TriggerPairs::Find(const Key& key) const {
  if (slots_.empty()) return kNone;
  // Ends because at least half the slots are unused.
  for (size_t i = Home(key);; i = (i + 1) & (slots_.size() - 1)) {
    const Slot& slot = slots_[i];
    if (!slot.used) return kNone;
    if (slot.key == key) return i;
  }
}

void TriggerPairs::Insert(const Key& key, const Pair& pair) {
  // With 64 slots the 33rd entry grows the table, as 33 * 2 exceeds 64. The key must not be
  // present already, since nothing below looks for it.
  if ((used_ + 1) * 2 > slots_.size()) Grow();
  size_t i = Home(key);
  while (slots_[i].used) i = (i + 1) & (slots_.size() - 1);
  slots_[i] = Slot{key, step_, true};
  pairs_[i] = pair;
  ++used_;
  ++stamped_;
}

// Linear probing keeps every entry reachable from its home without gaps: later entries of the
// run move back into the hole.
void TriggerPairs::Erase(const Key& key) {
  // The key must be in the table: the search below stops at nothing else.
  const size_t mask = slots_.size() - 1;
  size_t hole = 0;
  for (hole = Home(key); slots_[hole].key != key || !slots_[hole].used; hole = (hole + 1) & mask) {
  }
  if (slots_[hole].step == step_) --stamped_;
  slots_[hole] = Slot{};
  pairs_[hole] = Pair{};
  --used_;
  for (size_t next = (hole + 1) & mask; slots_[next].used; next = (next + 1) & mask) {
    const size_t home = Home(slots_[next].key);
    // An entry stays if its home lies after the hole, up to its own slot, counted round the end.
    // With hole 62 and next 1, home 63 stays, while home 60 moves back because a probe from there
    // would stop at the hole.
    const bool stays = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
    if (stays) continue;
    slots_[hole] = slots_[next];
    pairs_[hole] = std::move(pairs_[next]);
    slots_[next] = Slot{};
    pairs_[next] = Pair{};
    hole = next;
  }
}

void TriggerPairs::Grow() {
  const size_t size = std::max<size_t>(64, slots_.size() * 2);
  std::vector<Slot> oldSlots(size);
  std::vector<Pair> oldPairs(size);
  // Swapped before rehashing, since Home masks with the size of slots_. Steps are copied along, so
  // stamped_ stays right.
  oldSlots.swap(slots_);
  oldPairs.swap(pairs_);
  for (size_t k = 0; k < oldSlots.size(); ++k) {
    if (!oldSlots[k].used) continue;
    size_t i = Home(oldSlots[k].key);
    while (slots_[i].used) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = oldSlots[k];
    pairs_[i] = std::move(oldPairs[k]);
  }
}

void TriggerPairs::Found(Collider& a, Collider& b) {
  const Key key = KeyOf(a, b);
  if (const size_t i = Find(key); i != kNone) {
    // A pair found twice in one step counts once, or stamped_ could reach used_ and hide an exit.
    if (slots_[i].step != step_) ++stamped_;
    slots_[i].step = step_;
  } else if (a.sequence_ == key.first) {
    fresh_.push_back({key, &a, &b});
  } else {
    fresh_.push_back({key, &b, &a});
  }
}

void TriggerPairs::Report() {
  // Both lists in key order; references are taken before any callback can destroy things.
  std::vector<Overlap> exits;
  std::vector<Overlap> enters;
  // A report started by a callback then finds other storage, not the lists being walked here.
  exits.swap(spareExits_);
  enters.swap(spareEnters_);
  if (stamped_ < used_) {  // not every overlap was found again
    for (const Slot& slot : slots_) {
      // Erasing waits until the scan is over, because Erase moves entries between slots.
      if (slot.used && slot.step != step_) exits.push_back({slot.key, std::move(pairs_[&slot - slots_.data()])});
    }
  }
  for (const Overlap& exit : exits) Erase(exit.key);
  SortByKey(exits);
  std::sort(fresh_.begin(), fresh_.end(), [](const Seen& x, const Seen& y) { return x.key < y.key; });
  for (size_t i = 0; i < fresh_.size(); ++i) {
    // A new pair found twice was queued twice; sorting put the copies side by side.
    if (i > 0 && fresh_[i].key == fresh_[i - 1].key) continue;
    enters.push_back({fresh_[i].key, {fresh_[i].a, fresh_[i].b}});
  }
  fresh_.clear();

  for (const Overlap& exit : exits) Send(exit.pair, false);
  for (const Overlap& enter : enters) {
    const Pair& pair = enter.pair;
    // A callback may have taken either collider out of the world meanwhile.
    if (!pair.a || !pair.b || !pair.a->physics_ || !pair.b->physics_) continue;
    if (Find(enter.key) != kNone) continue;
    // Inserted before the callbacks, so one that calls EndOverlapsOf finds the pair and its exit
    // is sent.
    Insert(enter.key, pair);
    Send(pair, true);
  }
  exits.clear();
  enters.clear();
  spareExits_.swap(exits);
  spareEnters_.swap(enters);
}

void TriggerPairs::EndOverlapsOf(Collider& collider) {
  std::vector<Overlap> ended;
  ended.swap(spareEnded_);
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].used && (pairs_[i].a.Get() == &collider || pairs_[i].b.Get() == &collider)) {
      ended.push_back({slots_[i].key, std::move(pairs_[i])});
    }
  }
  // Erased before sending, so a later Report can't send the same exits again.
  for (const Overlap& overlap : ended) Erase(overlap.key);
  SortByKey(ended);
  for (const Overlap& overlap : ended) Send(overlap.pair, false);
  ended.clear();
  spareEnded_.swap(ended);
}

void TriggerPairs::Send(const Pair& pair, bool enter) {
  if (pair.a && pair.b) Tell(*pair.a, *pair.b, enter);
  // Checked again because the first call's callbacks may have destroyed either collider.
  if (pair.a && pair.b) Tell(*pair.b, *pair.a, enter);
}

namespace {

// The behaviours to tell, held weakly since a callback may destroy any of them. A collider's
// object and its body's carry a handful (the hero's weapon and body eleven), kept without
// allocating; more spill into a vector.
class Listeners {
 public:
  void AddOf(const GameObject& object) {
    for (const auto& component : object.GetComponents()) {
      auto* behaviour = ComponentCast<Behaviour>(component.get());
      if (!behaviour || component->IsDestroyed()) continue;
      // The 17th behaviour becomes more_[0], which At(16) reads as 16 - count_.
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
  std::array<Ref<Behaviour>, 16> held_;
  size_t count_ = 0;
  std::vector<Ref<Behaviour>> more_;
};

}  // namespace

void TriggerPairs::Tell(Collider& self, Collider& other, bool enter) {
  Listeners listeners;
  listeners.AddOf(self.GetGameObject());
  Rigidbody* body = self.GetAttachedRigidbody();
  // A body on the collider's own object is skipped, or its behaviours would be told twice.
  if (body && &body->GetGameObject() != &self.GetGameObject()) listeners.AddOf(body->GetGameObject());
  Ref<Collider> otherRef(&other);
  for (size_t i = 0; i < listeners.Size(); ++i) {
    if (!otherRef) return;
    Behaviour* listener = listeners.At(i);
    // Asked just before each call, as an earlier listener may have disabled or destroyed this one.
    if (!listener || !listener->IsActiveAndEnabled()) continue;
    if (enter) {
      listener->OnTriggerEnter(*otherRef);
    } else {
      listener->OnTriggerExit(*otherRef);
    }
  }
}

}  // namespace engine
