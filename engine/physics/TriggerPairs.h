#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Collider;

// The trigger overlaps of a physics world: what a step found against what was overlapping
// before, turned into enter and exit callbacks.
class TriggerPairs {
 public:
  void BeginStep() { found_.clear(); }
  void Found(Collider& a, Collider& b);  // an eligible overlap seen by this step
  void Report();                         // exits, then enters, in collider order
  void EndOverlapsOf(Collider& collider);
  bool Overlapping(const Collider& a, const Collider& b) const;

 private:
  using Key = std::pair<uint64_t, uint64_t>;
  struct Pair {
    Ref<Collider> a;
    Ref<Collider> b;
  };
  static Key KeyOf(const Collider& a, const Collider& b);
  static void Send(const Pair& pair, bool enter);
  static void Tell(Collider& self, Collider& other, bool enter);

  std::map<Key, Pair> current_;
  std::vector<std::pair<Key, std::pair<Collider*, Collider*>>> found_;
};

}  // namespace engine
