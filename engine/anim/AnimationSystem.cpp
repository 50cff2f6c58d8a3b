#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace engine {

void AnimationSystem::Track(Animator& animator) {
  if (animator.tracked_) return;
  animator.tracked_ = true;
  animators_.emplace_back(&animator);
}

void AnimationSystem::Track(Animation& animation) {
  if (animation.tracked_) return;
  animation.tracked_ = true;
  animations_.emplace_back(&animation);
}

template <class T, class Advance>
void AnimationSystem::AdvanceAll(std::vector<Ref<T>>& list, Advance&& advance) {
  bool expired = false;
  for (size_t i = 0, count = list.size(); i < count; ++i) {
    T* component = list[i].Get();
    if (!component) {
      expired = true;
    } else if (component->IsActiveAndEnabled()) {
      advance(*component);
    }
  }
  if (expired) std::erase_if(list, [](const Ref<T>& ref) { return !ref; });
}

void AnimationSystem::AfterUpdate(World& world, float deltaTime) {
  if (!scanned_) {
    scanned_ = true;
    for (Animator* animator : world.FindObjectsOfType<Animator>(true)) Track(*animator);
    for (Animation* animation : world.FindObjectsOfType<Animation>(true)) Track(*animation);
  }
  AdvanceAll(animators_, [&](Animator& animator) { animator.Advance(deltaTime, drawn_); });
  AdvanceAll(animations_, [&](Animation& animation) { animation.Advance(deltaTime); });
}

}  // namespace engine
