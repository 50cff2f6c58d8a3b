/*
 * Derives the press and release edges of a frame by comparing its pointer sample with the previous
 * one.
 */
#include "engine/input/Input.h"

#include "engine/core/World.h"

namespace engine {

void Input::BeginFrame(World& world) {
  PointerSample sample = source_ ? source_->Sample(world.GetTime().frameCount) : PointerSample{};
  // Both edges need the previous frame's held_, so it is overwritten after them.
  down_ = sample.pressed && !held_;
  up_ = !sample.pressed && held_;
  held_ = sample.pressed;
  position_ = sample.position;
}

}  // namespace engine
