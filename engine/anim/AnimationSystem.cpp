#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererBounds.h"

namespace engine {

void AnimationSystem::Track(Animator& animator) {
  if (animator.tracked_) return;
  animator.tracked_ = true;
  animators_.Add(animator);
  ++animatorSignUps_;
}

void AnimationSystem::Track(Animation& animation) {
  if (animation.tracked_) return;
  animation.tracked_ = true;
  animations_.Add(animation);
}

template <class T>
bool AnimationSystem::SignedUp<T>::Prune(std::vector<uint32_t>& movedTo) {
  movedTo.assign(refs.size(), kGone);
  uint32_t kept = 0;
  for (size_t i = 0; i < refs.size(); ++i) {
    if (!refs[i]) continue;
    live[kept] = live[i];
    refs[kept] = std::move(refs[i]);
    movedTo[i] = kept++;
  }
  const bool went = kept < refs.size();
  live.resize(kept);
  refs.resize(kept);
  return went;
}

void AnimationSystem::PruneGone() {
  if (destroyCount_ == Object::GetDestroyCount()) return;
  destroyCount_ = Object::GetDestroyCount();
  animations_.Prune(movedTo_);
  bool relist = false;
  if (animators_.Prune(movedTo_)) {
    // The renderers' animators by their places in animators_, as they moved.
    for (Watched& watched : watched_) {
      std::erase_if(watched.above, [&](uint32_t& index) {
        index = movedTo_[index];
        return index == kGone;
      });
    }
    relist = true;
  }
  relist = std::erase_if(watched_, [](const Watched& watched) { return !watched.ref; }) > 0 || relist;
  if (relist) ListAbove();
}

void AnimationSystem::AfterUpdate(World& world, float deltaTime) {
  if (!scanned_) {
    scanned_ = true;
    for (Animator* animator : world.FindObjectsOfType<Animator>(true)) Track(*animator);
    for (Animation* animation : world.FindObjectsOfType<Animation>(true)) Track(*animation);
  }
  PruneGone();
  // Each animator, its bindings, their targets and the transforms they move lie apart from the
  // others': each is asked for a few animators ahead, once what leads to it has arrived.
  const std::vector<Animator*>& animators = animators_.live;
  const auto seen = [&](const Animator& animator) { return drawn_ && animator.seen_ != Animator::Seen::No; };
  const auto binding = [&](size_t i) -> const ClipBinding* {
    if (i >= animators.size() || !animators[i]->Poses(seen(*animators[i]))) return nullptr;
    return animators[i]->CurrentBinding();
  };
  for (size_t i = 0; i < animators.size(); ++i) {
    if (i + 6 < animators.size()) animators[i + 6]->PrefetchState();
    if (const ClipBinding* ahead = binding(i + 4)) __builtin_prefetch(ahead);
    if (const ClipBinding* ahead = binding(i + 2)) ahead->PrefetchTargets();
    if (const ClipBinding* ahead = binding(i + 1)) ahead->PrefetchTransforms();
    Animator& animator = *animators[i];
    if (animator.IsActiveAndEnabled()) animator.Advance(deltaTime, seen(animator));
  }
  for (Animation* animation : animations_.live) {
    if (animation->IsActiveAndEnabled()) animation->Advance(deltaTime);
  }
}

void AnimationSystem::Render(World& world) {
  Visibility* visibility = world.GetSystem<Visibility>();
  if (!drawn_ || !visibility) return;
  PruneGone();
  DecideSeen(world, *visibility);
}

void AnimationSystem::DecideSeen(World& world, Visibility& visibility) {
  ++decisions_;
  bool anyDue = false;
  const std::vector<Animator*>& animators = animators_.live;
  undecided_.assign(animators.size(), 0);
  for (size_t i = 0; i < animators.size(); ++i) {
    Animator* animator = animators[i];
    if (animator->cullingMode != AnimatorCullingMode::CullUpdateTransforms) continue;
    // One left unseen is looked at every frame, so it shows the frame it comes into view; one
    // seen is looked at again only now and then, the slots spread over the frames: until then
    // it goes on writing poses, as it would anyway.
    if (animator->seen_ != Animator::Seen::Yes || (i + decisions_) % kSeenRecheckFrames == 0) {
      animator->seen_ = Animator::Seen::No;
      undecided_[i] = 1;
      anyDue = true;
    }
  }
  if (!anyDue) return;
  Rewatch(world, visibility);
  visibility.CollectViews(views_);
  // The renderers to test lie apart from each other, as do the transforms placing them: those
  // pending are listed first, then each is asked for a few ahead of its test. A renderer whose
  // animators were decided by an earlier one in the meantime is passed over, as before.
  candidates_.clear();
  for (uint32_t i = 0; i < watched_.size(); ++i) {
    if (Pending(i)) candidates_.push_back(i);
  }
  for (size_t k = 0; k < candidates_.size(); ++k) {
    if (k + 6 < candidates_.size()) {
      const Watched& ahead = watched_[candidates_[k + 6]];
      __builtin_prefetch(ahead.renderer);
      for (const Transform* transform : ahead.placing) {
        if (transform) transform->PrefetchWorldPose();
      }
    }
    if (k + 3 < candidates_.size()) RendererBounds::Prefetch(*watched_[candidates_[k + 3]].renderer);
    const Watched& watched = watched_[candidates_[k]];
    if (!Pending(candidates_[k]) || !visibility.Sees(views_, *watched.renderer)) continue;
    for (const uint32_t index : watched.above) {
      Animator* animator = animators[index];
      animator->seen_ = Animator::Seen::Yes;
      undecided_[index] = 0;
      // Seen again: this frame shows the pose for its current time.
      if (animator->poseOwed_ && animator->IsActiveAndEnabled()) animator->WritePose();
    }
  }
}

// Only a renderer under an animator still to be decided needs its bounds tested (and the
// renderer itself looked at).
bool AnimationSystem::Pending(size_t i) const {
  const auto first = aboveAll_.begin() + aboveSpans_[i].first;
  return std::any_of(first, first + aboveSpans_[i].count, [&](uint32_t index) { return undecided_[index] != 0; });
}

void AnimationSystem::ListAbove() {
  aboveAll_.clear();
  aboveSpans_.clear();
  for (const Watched& watched : watched_) {
    aboveSpans_.push_back({static_cast<uint32_t>(aboveAll_.size()), static_cast<uint32_t>(watched.above.size())});
    aboveAll_.insert(aboveAll_.end(), watched.above.begin(), watched.above.end());
  }
}

namespace {

bool SameChain(const Transform& from, const std::vector<const Transform*>& chain) {
  size_t i = 0;
  for (const Transform* t = &from; t; t = t->GetParent(), ++i) {
    if (i == chain.size() || chain[i] != t) return false;
  }
  return i == chain.size();
}

}  // namespace

void AnimationSystem::Rewatch(World& world, Visibility& visibility) {
  const bool signedUp = animatorSignUps_ != watchedAnimatorSignUps_ || visibility.GetSignUps() != watchedRendererSignUps_;
  if (!signedUp && world.GetHierarchyVersion() == watchedHierarchy_) return;
  const std::vector<Ref<Renderer>>& renderers = visibility.GetRenderers();  // scans on first use
  watchedHierarchy_ = world.GetHierarchyVersion();
  watchedAnimatorSignUps_ = animatorSignUps_;
  watchedRendererSignUps_ = visibility.GetSignUps();
  byTransform_.clear();
  for (uint32_t i = 0; i < animators_.live.size(); ++i) byTransform_.emplace_back(&animators_.live[i]->GetTransform(), i);
  std::sort(byTransform_.begin(), byTransform_.end());
  if (signedUp) {
    watched_.clear();
    for (const Ref<Renderer>& renderer : renderers) watched_.push_back({renderer.Get(), renderer, {}, {}});
  }
  for (Watched& watched : watched_) {
    const Transform& from = watched.renderer->GetTransform();
    if (!signedUp && SameChain(from, watched.chain)) continue;
    watched.chain.clear();
    watched.above.clear();
    watched.placing = {};
    const Transform* placing = &RendererBounds::LikelyPlacedBy(*watched.renderer);
    for (size_t i = 0; i < watched.placing.size() && placing; ++i, placing = placing->GetParent()) {
      watched.placing[i] = placing;
    }
    for (const Transform* t = &from; t; t = t->GetParent()) {
      watched.chain.push_back(t);
      auto it = std::lower_bound(byTransform_.begin(), byTransform_.end(), t,
                                 [](const auto& entry, const Transform* at) { return entry.first < at; });
      for (; it != byTransform_.end() && it->first == t; ++it) watched.above.push_back(it->second);
    }
  }
  ListAbove();
}

}  // namespace engine
