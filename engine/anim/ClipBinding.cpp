/*
 * Writes an animation clip's pose onto the transforms below an object. Apply is the way in: it
 * binds when the clip or its track count differs from the last call, drops destroyed transforms,
 * then samples each target's track and sets the local pose. targets_ and refs_ run in parallel,
 * the first holding plain pointers for speed and the second telling which of them are still alive.
 * Each target also remembers the curve segments of its last sample, which are passed to the next
 * evaluation.
 */
#include "engine/anim/ClipBinding.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

using Segments = std::array<uint32_t, 4>;

// An empty curve leaves the component as the caller passed it, which is how a track animating only
// x keeps the current y and z.
void Sample(const AnimationCurve& curve, float time, float& component, uint32_t& segment) {
  if (curve.IsEmpty()) return;
  size_t at = segment;
  component = curve.Evaluate(time, at);
  segment = static_cast<uint32_t>(at);
}

Vector3 SampleVector(const AnimationTrack& track, float time, Vector3 value, Segments& segments) {
  Sample(track.x, time, value.x, segments[0]);
  Sample(track.y, time, value.y, segments[1]);
  Sample(track.z, time, value.z, segments[2]);
  return value;
}

Quaternion SampleRotation(const AnimationTrack& track, float time, Quaternion value, Segments& segments) {
  Sample(track.x, time, value.x, segments[0]);
  Sample(track.y, time, value.y, segments[1]);
  Sample(track.z, time, value.z, segments[2]);
  Sample(track.w, time, value.w, segments[3]);
  // Components are sampled separately, so the result need not have unit length. One too short to
  // divide by becomes the identity.
  float length = glm::length(value);
  return length > kNormalizeEpsilon ? value / length : Identity();
}

}  // namespace

void ClipBinding::Bind(const AnimationClip& clip, Transform& root) {
  clip_ = &clip;
  trackCount_ = clip.tracks.size();
  destroyCount_ = Object::GetDestroyCount();
  targets_.clear();
  refs_.clear();
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    // Both lists grow together or not at all, because ForgetGone pairs them by index.
    if (Transform* found = root.Find(clip.tracks[i].path)) {
      targets_.push_back({static_cast<uint32_t>(i), {}, found});
      refs_.emplace_back(found);
    }
  }
}

void ClipBinding::ForgetGone() {
  destroyCount_ = Object::GetDestroyCount();
  for (size_t i = 0; i < targets_.size(); ++i) {
    // The entry is nulled rather than erased, so the indices of both lists keep matching and Apply
    // just skips it.
    if (!refs_[i]) targets_[i].transform = nullptr;
  }
}

void ClipBinding::Reset() {
  clip_ = nullptr;
  trackCount_ = 0;
  targets_.clear();
  refs_.clear();
}

void ClipBinding::Apply(const AnimationClip& clip, const Component& owner, float time, float weight) {
  // Targets keep track indices, never pointers into the clip, so an edited clip stays safe.
  if (clip_ != &clip || trackCount_ != clip.tracks.size()) Bind(clip, owner.GetTransform());
  // Comparing one counter spares a check of each reference in frames where nothing was destroyed.
  // A fresh Bind has just stored the count, so it passes straight through.
  if (destroyCount_ != Object::GetDestroyCount()) ForgetGone();
  const bool blend = weight < 1.0f;
  for (Target& target : targets_) {
    Transform* transform = target.transform;
    if (!transform) continue;
    const AnimationTrack& track = clip.tracks[target.track];
    switch (track.property) {
      case AnimatedProperty::LocalPosition: {
        Vector3 current = transform->GetLocalPosition();
        Vector3 sampled = SampleVector(track, time, current, target.segments);
        // At weight 0.25 a current x of 2 and a sampled x of 10 give 4. A component without a
        // curve has equal ends and stays put.
        transform->SetLocalPosition(blend ? glm::mix(current, sampled, weight) : sampled);
        break;
      }
      case AnimatedProperty::LocalScale: {
        Vector3 current = transform->GetLocalScale();
        Vector3 sampled = SampleVector(track, time, current, target.segments);
        transform->SetLocalScale(blend ? glm::mix(current, sampled, weight) : sampled);
        break;
      }
      case AnimatedProperty::LocalRotation: {
        Quaternion current = transform->GetLocalRotation();
        Quaternion sampled = SampleRotation(track, time, current, target.segments);
        transform->SetLocalRotation(blend ? Lerp(current, sampled, weight) : sampled);
        break;
      }
      case AnimatedProperty::LocalEulerAngles: {
        Quaternion current = transform->GetLocalRotation();
        // Components without a curve keep their current angles; only those are worked out.
        const bool keepX = track.x.IsEmpty(), keepY = track.y.IsEmpty(), keepZ = track.z.IsEmpty();
        // The zero vector is only a placeholder: it is used when all three curves exist, and
        // sampling then overwrites every component.
        const Vector3 kept = keepX || keepY || keepZ ? EulerAngles(current, keepX, keepY, keepZ) : Vector3(0.0f);
        Quaternion sampled = Euler(SampleVector(track, time, kept, target.segments));
        transform->SetLocalRotation(blend ? Lerp(current, sampled, weight) : sampled);
        break;
      }
    }
  }
}

}  // namespace engine
