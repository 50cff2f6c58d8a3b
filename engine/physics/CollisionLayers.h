#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/FieldVisitor.h"

namespace engine {

// One collision layer: its name and the layers it meets ("*" for every layer). The solid
// colliders of an upright layer stand upright and are pushed apart by the physics world itself.
struct CollisionLayer {
  std::string name;
  std::vector<std::string> meets{"*"};
  bool upright = false;
  void Fields(FieldVisitor& v) {
    v("name", name);
    v("meets", meets);
    v("upright", upright);
  }
};

// Which colliders may meet, by layer: a pair meets only when each side's layer meets the other's.
// Read from a data file; the first layer is where colliders without a known layer go. Without
// layers every collider meets every other.
class CollisionLayers {
 public:
  static constexpr size_t kMaxLayers = 32;

  std::vector<CollisionLayer> layers;
  void Fields(FieldVisitor& v);

  // Builds the matrix; unknown names, doubles and layers beyond the 32nd are logged and left out.
  // Throws DataError when an upright layer meets one that is not: the two could never touch.
  void Compile();
  bool IsEmpty() const { return count_ == 0; }
  // The layer's number, or 0 with a log line (once per name) when there is no such layer.
  uint32_t IndexOf(const std::string& name) const;
  bool Meet(uint32_t a, uint32_t b) const { return count_ == 0 || ((masks_[a] >> b) & 1u) != 0; }
  uint32_t MaskOf(uint32_t layer) const { return count_ == 0 ? ~0u : masks_[layer]; }  // layers it meets
  bool IsUpright(uint32_t layer) const { return ((upright_ >> layer) & 1u) != 0; }

 private:
  std::array<uint32_t, kMaxLayers> masks_{};
  size_t count_ = 0;
  uint32_t upright_ = 0;  // the upright layers, as bits
  mutable std::vector<std::string> reported_;
};

}  // namespace engine
