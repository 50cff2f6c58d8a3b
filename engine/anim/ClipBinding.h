#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

// A clip's tracks resolved to the transforms under one animated object, so sampling needs no
// path look-ups. Tracks whose path finds nothing are skipped. Binding again happens by itself
// when it is applied with another clip or one whose track count changed; after renaming or
// moving objects below, Reset makes it look again. Each starts a cache line, so that what
// applying reads of it lies in one.
class alignas(64) ClipBinding {
 public:
  // Writes the clip's pose on the descendants of `owner`'s object at clip time `time`; a weight
  // below 1 blends from the current pose.
  void Apply(const AnimationClip& clip, const Component& owner, float time, float weight = 1.0f);
  void Reset();
  // Ask the caches ahead for the targets, then for the transforms they move (once the targets
  // arrived), so that a walk over many bindings overlaps their misses.
  void PrefetchTargets() const {
    const char* begin = reinterpret_cast<const char*>(targets_.data());
    const char* end = begin + targets_.size() * sizeof(Target);
    for (const char* at = begin; at < end; at += kCacheLine) __builtin_prefetch(at);
    if (begin < end) __builtin_prefetch(end - 1);
  }
  void PrefetchTransforms() const {
    for (const Target& target : targets_) {
      if (target.transform) target.transform->PrefetchLocalPose();
    }
  }
  // Room for a clip's targets ahead of time, so binding later allocates nothing.
  void Reserve(const AnimationClip& clip) {
    targets_.reserve(clip.tracks.size());
    refs_.reserve(clip.tracks.size());
  }

 private:
  static constexpr size_t kCacheLine = 64;
  struct Target {
    uint32_t track;
    std::array<uint32_t, 4> segments{};  // where each curve's last sample fell: x, y, z, w
    Transform* transform;                 // null once it went
  };
  void Bind(const AnimationClip& clip, Transform& root);
  // Drops the targets whose transform went since the last look.
  void ForgetGone();

  const AnimationClip* clip_ = nullptr;
  size_t trackCount_ = 0;
  uint64_t destroyCount_ = 0;  // Object::GetDestroyCount() when the targets were last known alive
  std::vector<Target> targets_;
  // Beside targets_, read only after some object went: a frame reads the plain pointers.
  std::vector<Ref<Transform>> refs_;
};

}  // namespace engine
