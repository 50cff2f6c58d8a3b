#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Collider;

// The trigger overlaps of a physics world: what a step found against what was overlapping
// before, turned into enter and exit callbacks. The overlaps sit in an open-addressed table
// that a step marks as it finds them, so a steady step sorts nothing and allocates nothing.
class TriggerPairs {
 public:
  void BeginStep() {
    ++step_;
    stamped_ = 0;
    fresh_.clear();
  }
  void Found(Collider& a, Collider& b);  // an eligible overlap seen by this step
  void Report();                         // exits, then enters, in collider order
  void EndOverlapsOf(Collider& collider);

 private:
  using Key = std::pair<uint64_t, uint64_t>;
  struct Pair {
    Ref<Collider> a;
    Ref<Collider> b;
  };
  struct Overlap {
    Key key;
    Pair pair;
  };
  struct Seen {
    Key key;
    Collider* a;
    Collider* b;
  };
  // Only what finding and ending overlaps reads, so the table stays small; each slot's pair sits at
  // the same place in pairs_.
  struct Slot {
    Key key;
    uint32_t step = 0;  // the last step that found it (every other is ended in that step's report)
    bool used = false;
  };
  static constexpr size_t kNone = ~size_t{0};

  static Key KeyOf(const Collider& a, const Collider& b);
  static void Send(const Pair& pair, bool enter);
  static void Tell(Collider& self, Collider& other, bool enter);
  static void SortByKey(std::vector<Overlap>& overlaps);

  size_t Home(const Key& key) const;
  size_t Find(const Key& key) const;  // its slot, or kNone
  void Insert(const Key& key, const Pair& pair);
  void Erase(const Key& key);
  void Grow();

  std::vector<Slot> slots_;  // a power of two of them, at most half used
  std::vector<Pair> pairs_;  // beside slots_
  size_t used_ = 0;
  size_t stamped_ = 0;  // used slots with this step's mark: when all are, nothing ended
  uint32_t step_ = 0;
  std::vector<Seen> fresh_;  // found by this step, not overlapping before
  // Storage a report or an ending takes for its own lists while it runs (a callback may start
  // another), handed back when it is done.
  std::vector<Overlap> spareExits_;
  std::vector<Overlap> spareEnters_;
  std::vector<Overlap> spareEnded_;
};

}  // namespace engine
