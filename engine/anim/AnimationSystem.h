#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/Visibility.h"

namespace engine {

class Animation;
class Animator;
class Renderer;
class Transform;

// After each frame's updates, moves every active and enabled Animator and Animation on by the
// frame's game time and writes their poses, so colliders on animated objects follow.
// Animators that cull (AnimatorCullingMode) write poses only while a camera of the world's
// Visibility sees a renderer under their object, as decided when the frame is drawn (after late
// updates); one seen then for the first time in a while gets its pose written at once. One that
// leaves the view may go on writing poses for a few frames (kSeenRecheckFrames), so that the many
// in view are not all tested every frame. Without a Visibility every animator counts as seen.
// Components sign up when they awake; those made before the system was added are found by one
// scan on its first frame.
class AnimationSystem final : public WorldSystem {
 public:
  void AfterUpdate(World& world, float deltaTime) override;
  void Render(World& world) override;

  void Track(Animator& animator);
  void Track(Animation& animation);

  // Whether anything draws the world; headless runs say no, so animators that cull skip all
  // their poses.
  void SetDrawn(bool drawn) { drawn_ = drawn; }
  bool IsDrawn() const { return drawn_; }

 private:
  // Components signed up, in sign-up order, as plain pointers for the frame's walks; the
  // references beside them are read only after some object was destroyed.
  template <class T>
  struct SignedUp {
    std::vector<T*> live;
    std::vector<Ref<T>> refs;
    void Add(T& component) {
      live.push_back(&component);
      refs.emplace_back(&component);
    }
    // Drops those that went, telling where each entry moved (kGone for those dropped); true
    // when any went.
    bool Prune(std::vector<uint32_t>& movedTo);
  };
  // Drops what went since the last look (Object::GetDestroyCount()), before any walk.
  void PruneGone();
  // Sets each culling animator's seen_ from the cameras' views as they stand now, and writes the
  // pose of one seen that owes it.
  void DecideSeen(World& world, Visibility& visibility);
  // Finds for each renderer the animators above it again where its chain of parents changed;
  // every renderer's when animators or renderers signed up.
  void Rewatch(World& world, Visibility& visibility);

  static constexpr uint64_t kSeenRecheckFrames = 16;

  SignedUp<Animator> animators_;
  SignedUp<Animation> animations_;
  uint64_t destroyCount_ = 0;
  uint64_t animatorSignUps_ = 0;
  static constexpr uint32_t kGone = ~0u;
  std::vector<uint32_t> movedTo_;  // kept so that pruning allocates nothing once grown
  uint64_t decisions_ = 0;
  bool scanned_ = false;
  bool drawn_ = true;

  struct Watched {
    Renderer* renderer;
    Ref<Renderer> ref;
    std::vector<const Transform*> chain;  // its transform and every parent, as last found
    std::vector<uint32_t> above;           // the animators on them (animators_ indices), the nearest first
    // The transform that likely places its bounds and its first parents, as last found: only
    // asked for ahead of the test, never read through.
    std::array<const Transform*, 4> placing{};
  };
  // Whether one of the animators above watched_[i] is still to be decided this frame.
  bool Pending(size_t i) const;
  // Lists every renderer's animators again in aboveAll_ and aboveSpans_, after watched_ changed.
  void ListAbove();
  std::vector<Watched> watched_;  // every renderer signed up
  // What a frame's decision reads, together: every renderer's animators one after another, where
  // each renderer's lie among them (as watched_), and per animator (as animators_) whether it
  // culls, is looked at this frame and is not seen yet.
  std::vector<uint32_t> aboveAll_;
  struct Span {
    uint32_t first, count;
  };
  std::vector<Span> aboveSpans_;
  std::vector<uint8_t> undecided_;
  uint64_t watchedHierarchy_ = ~0ull;
  uint64_t watchedAnimatorSignUps_ = ~0ull;
  uint64_t watchedRendererSignUps_ = ~0ull;
  // Kept between frames so deciding allocates nothing once grown.
  CameraViews views_;
  std::vector<std::pair<const Transform*, uint32_t>> byTransform_;
  std::vector<uint32_t> candidates_;  // watched_ entries pending when the decision began
};

}  // namespace engine
