#pragma once
#include "engine/core/Math.h"

namespace engine {

// The raw pointer as a back end sees it at the moment it is sampled.
struct PointerSample {
  bool pressed = false;
  Vector2 position{0.0f};  // pixels, bottom-left origin
};

// Where pointer input comes from: a window, a script, a test.
class PointerSource {
 public:
  virtual ~PointerSource() = default;
  virtual PointerSample Sample(uint64_t frame) = 0;
};

}  // namespace engine
