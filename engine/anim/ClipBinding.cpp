#include "engine/anim/ClipBinding.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

void Sample(const AnimationCurve& curve, float time, float& component) {
  if (!curve.IsEmpty()) component = curve.Evaluate(time);
}

Vector3 SampleVector(const AnimationTrack& track, float time, Vector3 value) {
  Sample(track.x, time, value.x);
  Sample(track.y, time, value.y);
  Sample(track.z, time, value.z);
  return value;
}

Quaternion SampleRotation(const AnimationTrack& track, float time, Quaternion value) {
  Sample(track.x, time, value.x);
  Sample(track.y, time, value.y);
  Sample(track.z, time, value.z);
  Sample(track.w, time, value.w);
  float length = glm::length(value);
  return length > kNormalizeEpsilon ? value / length : Identity();
}

}  // namespace

void ClipBinding::Bind(const AnimationClip& clip, Transform& root) {
  clip_ = &clip;
  trackCount_ = clip.tracks.size();
  targets_.clear();
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    if (Transform* found = root.Find(clip.tracks[i].path)) targets_.push_back({i, Ref<Transform>(found)});
  }
}

void ClipBinding::Reset() {
  clip_ = nullptr;
  trackCount_ = 0;
  targets_.clear();
}

void ClipBinding::Apply(const AnimationClip& clip, Transform& root, float time, float weight) {
  // Targets keep track indices, never pointers into the clip, so an edited clip stays safe.
  if (clip_ != &clip || trackCount_ != clip.tracks.size()) Bind(clip, root);
  const bool blend = weight < 1.0f;
  for (const Target& target : targets_) {
    Transform* transform = target.transform.Get();
    if (!transform) continue;
    const AnimationTrack& track = clip.tracks[target.track];
    switch (track.property) {
      case AnimatedProperty::LocalPosition: {
        Vector3 current = transform->GetLocalPosition();
        Vector3 sampled = SampleVector(track, time, current);
        transform->SetLocalPosition(blend ? glm::mix(current, sampled, weight) : sampled);
        break;
      }
      case AnimatedProperty::LocalScale: {
        Vector3 current = transform->GetLocalScale();
        Vector3 sampled = SampleVector(track, time, current);
        transform->SetLocalScale(blend ? glm::mix(current, sampled, weight) : sampled);
        break;
      }
      case AnimatedProperty::LocalRotation: {
        Quaternion current = transform->GetLocalRotation();
        Quaternion sampled = SampleRotation(track, time, current);
        transform->SetLocalRotation(blend ? Lerp(current, sampled, weight) : sampled);
        break;
      }
      case AnimatedProperty::LocalEulerAngles: {
        Quaternion current = transform->GetLocalRotation();
        // Components without a curve keep their current angles; only those are worked out.
        const Vector3 kept = EulerAngles(current, track.x.IsEmpty(), track.y.IsEmpty(), track.z.IsEmpty());
        Quaternion sampled = Euler(SampleVector(track, time, kept));
        transform->SetLocalRotation(blend ? Lerp(current, sampled, weight) : sampled);
        break;
      }
    }
  }
}

}  // namespace engine
