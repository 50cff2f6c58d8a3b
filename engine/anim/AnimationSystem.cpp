#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace engine {

void AnimationSystem::AfterUpdate(World& world, float deltaTime) {
  for (Animator* animator : world.FindObjectsOfType<Animator>()) {
    if (animator->IsEnabled()) animator->Advance(deltaTime);
  }
  for (Animation* animation : world.FindObjectsOfType<Animation>()) {
    if (animation->IsEnabled()) animation->Advance(deltaTime);
  }
}

}  // namespace engine
