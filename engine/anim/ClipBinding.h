#pragma once
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

// A clip's tracks resolved to the transforms under one animated object, so sampling needs no
// path look-ups. Tracks whose path finds nothing are skipped.
class ClipBinding {
 public:
  void Bind(const AnimationClip& clip, Transform& root);
  bool IsBound() const { return clip_ != nullptr; }
  void Reset();

  // Writes the clip's pose at clip time `time`; a weight below 1 blends from the current pose.
  void Apply(float time, float weight = 1.0f) const;

 private:
  struct Target {
    const AnimationTrack* track;
    Ref<Transform> transform;
  };
  const AnimationClip* clip_ = nullptr;
  std::vector<Target> targets_;
};

}  // namespace engine
