/*
 * Edits and samples keyed curves. The code that samples relies on key times being finite and
 * strictly increasing: the binary searches need the order, and a segment of zero length would
 * divide by zero. The constructor, SetKeys and reading repair a whole list through Normalize,
 * while AddKey and MoveKey refuse a key that would break the rule. Evaluate answers for the ends
 * itself, then finds the segment and hands it on to be blended.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Tangents are slopes per time unit while s runs 0..1 over the segment, so each is scaled by dt.
// With values 0 and 1, flat tangents and s = 0.25 the result is 0.15625.
float Hermite(float s, float dt, const Keyframe& a, const Keyframe& b) {
  float s2 = s * s;
  float s3 = s2 * s;
  return (2.0f * s3 - 3.0f * s2 + 1.0f) * a.value + (s3 - 2.0f * s2 + s) * dt * a.outTangent +
         (-2.0f * s3 + 3.0f * s2) * b.value + (s3 - s2) * dt * b.inTangent;
}

float Bezier(float u, float p0, float p1, float p2, float p3) {
  float r = 1.0f - u;
  return r * r * r * p0 + 3.0f * r * r * u * p1 + 3.0f * r * u * u * p2 + u * u * u * p3;
}

float BezierSlope(float u, float p0, float p1, float p2, float p3) {
  float r = 1.0f - u;
  return 3.0f * r * r * (p1 - p0) + 6.0f * r * u * (p2 - p1) + 3.0f * u * u * (p3 - p2);
}

// Weights say how far along the segment's time each tangent handle reaches, so the time axis is
// a Bezier too; with control times in 0..1 it rises monotonically and one root exists.
float Weighted(float s, float dt, const Keyframe& a, const Keyframe& b) {
  float w0 = a.IsOutWeighted() ? std::clamp(a.outWeight, 0.0f, 1.0f) : Keyframe::kDefaultWeight;
  float w1 = b.IsInWeighted() ? std::clamp(b.inWeight, 0.0f, 1.0f) : Keyframe::kDefaultWeight;
  const float x1 = w0;
  const float x2 = 1.0f - w1;
  float low = 0.0f;
  float high = 1.0f;
  float u = s;
  // Newton's method inside a bracket that shrinks each round. Where the slope is near zero (both
  // weights 1 give 0 at u = 0.5), -1 falls outside the bracket and forces a halving instead. With
  // both weights 1/3 time equals u, so the first guess already fits.
  for (int i = 0; i < 32; ++i) {
    float error = Bezier(u, 0.0f, x1, x2, 1.0f) - s;
    if (std::fabs(error) < 1e-6f) break;
    if (error > 0.0f) high = u; else low = u;
    float slope = BezierSlope(u, 0.0f, x1, x2, 1.0f);
    float next = slope > 1e-6f ? u - error / slope : -1.0f;
    u = (next > low && next < high) ? next : 0.5f * (low + high);
  }
  float y1 = a.value + w0 * dt * a.outTangent;
  float y2 = b.value - w1 * dt * b.inTangent;
  return Bezier(u, a.value, y1, y2, b.value);
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { Normalize(); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // From (0, 0) to (2, 10) the slope is 5. With equal times only the start key survives Normalize,
  // leaving a constant.
  float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.0f;
  return AnimationCurve({Keyframe(timeStart, valueStart, slope, slope), Keyframe(timeEnd, valueEnd, slope, slope)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, 0.0f), Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)});
}

float AnimationCurve::Evaluate(float time) const {
  size_t segment = 0;
  return Evaluate(time, segment);
}

float AnimationCurve::Evaluate(float time, size_t& segment) const {
  if (keys_.empty()) return 0.0f;
  if (!(time > keys_.front().time)) return keys_.front().value;  // NaN lands here too
  if (time >= keys_.back().time) return keys_.back().value;
  // At least two keys exist here, since the end checks above settle a single one. A stale hint
  // only costs a search.
  if (!SegmentHolds(segment, time)) segment = SegmentHolds(segment + 1, time) ? segment + 1 : SegmentAt(time);
  return EvaluateBetweenEnds(time, segment);
}

// Strictly between the first and the last key's times, in the segment that holds the time.
float AnimationCurve::EvaluateBetweenEnds(float time, size_t i) const {
  const Keyframe& a = keys_[i];
  const Keyframe& b = keys_[i + 1];
  // An infinite tangent makes the segment a step holding the first value.
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  const float dt = b.time - a.time;
  const float s = (time - a.time) / dt;
  if (a.IsOutWeighted() || b.IsInWeighted()) return Weighted(s, dt, a, b);
  return Hermite(s, dt, a, b);
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }

int AnimationCurve::AddKey(const Keyframe& key) {
  if (!std::isfinite(key.time)) return -1;
  // Finds the first key not earlier than the new one, so a key at the same time can only be here.
  // With keys at 0, 1 and 2, time 1.5 gets index 2.
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (at != keys_.end() && at->time == key.time) return -1;
  auto index = static_cast<int>(at - keys_.begin());
  keys_.insert(at, key);
  RefreshAutoTangents();
  return index;
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= GetKeyCount() || !std::isfinite(key.time)) return -1;
  // Checked before the erase: if AddKey refused the key afterwards, the old one would already be
  // lost.
  for (int i = 0; i < GetKeyCount(); ++i) {
    if (i != index && keys_[static_cast<size_t>(i)].time == key.time) return -1;
  }
  keys_.erase(keys_.begin() + index);
  return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= GetKeyCount()) return;
  keys_.erase(keys_.begin() + index);
  RefreshAutoTangents();
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  keys_ = std::move(keys);
  Normalize();
}

void AnimationCurve::Fields(FieldVisitor& v) {
  v("keys", keys_);
  if (v.IsReading()) Normalize();
}

void AnimationCurve::Normalize() {
  // Must come before the sort, because a NaN time has no consistent order.
  std::erase_if(keys_, [](const Keyframe& k) { return !std::isfinite(k.time); });
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  // Two keys at one time would make a segment of zero length; the first one stays.
  keys_.erase(std::unique(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
              keys_.end());
  RefreshAutoTangents();
}

// An auto key takes the slope between its neighbours; an end key stands in for its missing one.
// Keys (0, 0), (1, 4), (3, 6) get slopes 4, 2 and 1.
void AnimationCurve::RefreshAutoTangents() {
  const size_t n = keys_.size();
  for (size_t i = 0; i < n; ++i) {
    Keyframe& key = keys_[i];
    if (key.tangentMode != TangentMode::Auto) continue;
    float slope = 0.0f;
    if (n > 1) {
      const Keyframe& before = keys_[i == 0 ? 0 : i - 1];
      const Keyframe& after = keys_[i + 1 == n ? n - 1 : i + 1];
      slope = (after.value - before.value) / (after.time - before.time);
    }
    key.inTangent = slope;
    key.outTangent = slope;
  }
}

// Needs at least two keys, or the clamp's bounds cross. A time exactly on a key belongs to the
// segment starting there.
size_t AnimationCurve::SegmentAt(float time) const {
  auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                [](float t, const Keyframe& k) { return t < k.time; });
  auto index = static_cast<size_t>(after - keys_.begin());
  return std::clamp<size_t>(index, 1, keys_.size() - 1) - 1;
}

}  // namespace engine
