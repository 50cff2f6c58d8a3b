#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class Animation;
class Animator;

// After each frame's updates, moves every active and enabled Animator and Animation on by the
// frame's game time and writes their poses, so colliders on animated objects follow.
// Components sign up when they awake; those made before the system was added are found by one
// scan on its first frame.
class AnimationSystem final : public WorldSystem {
 public:
  void AfterUpdate(World& world, float deltaTime) override;

  void Track(Animator& animator);
  void Track(Animation& animation);

  // Whether anything draws the world; headless runs say no, so animators that only show skip
  // their poses (see AnimatorCullingMode).
  void SetDrawn(bool drawn) { drawn_ = drawn; }
  bool IsDrawn() const { return drawn_; }

 private:
  template <class T, class Advance>
  static void AdvanceAll(std::vector<Ref<T>>& list, Advance&& advance);

  std::vector<Ref<Animator>> animators_;  // in sign-up order
  std::vector<Ref<Animation>> animations_;
  bool scanned_ = false;
  bool drawn_ = true;
};

}  // namespace engine
