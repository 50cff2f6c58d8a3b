#pragma once
#include "engine/core/WorldSystem.h"

namespace engine {

// After each frame's updates, moves every active and enabled Animator and Animation on by the
// frame's game time and writes their poses, so colliders on animated objects follow.
class AnimationSystem final : public WorldSystem {
 public:
  void AfterUpdate(World& world, float deltaTime) override;
};

}  // namespace engine
