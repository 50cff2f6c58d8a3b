#include "engine/anim/AnimationSystem.h"

#include <algorithm>
#include <span>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine {

void AnimationSystem::Track(Animator& animator) {
  if (animator.tracked_) return;
  animator.tracked_ = true;
  animators_.emplace_back(&animator);
  ++animatorSignUps_;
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
  AdvanceAll(animators_, [&](Animator& animator) {
    animator.Advance(deltaTime, drawn_ && animator.seen_ != Animator::Seen::No);
  });
  AdvanceAll(animations_, [&](Animation& animation) { animation.Advance(deltaTime); });
}

void AnimationSystem::Render(World& world) {
  Visibility* visibility = world.GetSystem<Visibility>();
  if (!drawn_ || !visibility) return;
  DecideSeen(world, *visibility);
  for (const Ref<Animator>& ref : animators_) {
    Animator* animator = ref.Get();
    if (animator && animator->seen_ == Animator::Seen::Yes && animator->poseOwed_ && animator->IsActiveAndEnabled()) {
      animator->WritePose();
    }
  }
}

void AnimationSystem::DecideSeen(World& world, Visibility& visibility) {
  ++decisions_;
  bool anyDue = false;
  for (size_t i = 0; i < animators_.size(); ++i) {
    Animator* animator = animators_[i].Get();
    if (!animator || animator->cullingMode != AnimatorCullingMode::CullUpdateTransforms) continue;
    // One left unseen is looked at every frame, so it shows the frame it comes into view; one
    // seen is looked at again only now and then, the slots spread over the frames: until then
    // it goes on writing poses, as it would anyway.
    animator->deciding_ = animator->seen_ != Animator::Seen::Yes || (i + decisions_) % kSeenRecheckFrames == 0;
    if (animator->deciding_) animator->seen_ = Animator::Seen::No;
    anyDue = anyDue || animator->deciding_;
  }
  if (!anyDue) return;
  Rewatch(world, visibility);
  visibility.CollectViews(views_);
  for (const Watched& watched : watched_) {
    Renderer* renderer = watched.renderer.Get();
    if (!renderer) continue;
    const auto above = std::span(above_).subspan(watched.first, watched.count);
    // Only a renderer under an animator still to be decided needs its bounds tested.
    const bool pending = std::any_of(above.begin(), above.end(), [](const Ref<Animator>& ref) {
      const Animator* animator = ref.Get();
      return animator && animator->cullingMode == AnimatorCullingMode::CullUpdateTransforms && animator->deciding_ &&
             animator->seen_ == Animator::Seen::No;
    });
    if (!pending || !visibility.Sees(views_, *renderer)) continue;
    for (const Ref<Animator>& ref : above) {
      if (Animator* animator = ref.Get()) animator->seen_ = Animator::Seen::Yes;
    }
  }
}

void AnimationSystem::Rewatch(World& world, Visibility& visibility) {
  const std::vector<Ref<Renderer>>& renderers = visibility.GetRenderers();
  const WatchKey key{world.GetHierarchyVersion(), animatorSignUps_, visibility.GetSignUps()};
  if (key == watchedFor_) return;
  watchedFor_ = key;
  byTransform_.clear();
  for (const Ref<Animator>& ref : animators_) {
    if (Animator* animator = ref.Get()) byTransform_.emplace_back(&animator->GetTransform(), animator);
  }
  std::sort(byTransform_.begin(), byTransform_.end());
  watched_.clear();
  above_.clear();
  for (const Ref<Renderer>& renderer : renderers) {
    const size_t first = above_.size();
    for (const Transform* t = &renderer->GetTransform(); t; t = t->GetParent()) {
      auto it = std::lower_bound(byTransform_.begin(), byTransform_.end(), t,
                                 [](const auto& entry, const Transform* at) { return entry.first < at; });
      for (; it != byTransform_.end() && it->first == t; ++it) above_.emplace_back(it->second);
    }
    if (above_.size() > first) watched_.push_back({renderer, first, above_.size() - first});
  }
}

}  // namespace engine
