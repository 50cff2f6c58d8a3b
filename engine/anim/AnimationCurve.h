#pragma once
#include <cstddef>
#include <vector>

#include "engine/data/EnumCodec.h"
#include "engine/data/FieldVisitor.h"

namespace engine {

// Which tangents of a key carry a weight; unweighted sides act as weight 1/3 (plain Hermite).
enum class WeightedMode { None, In, Out, Both };

// Auto keys get smooth tangents from their neighbours whenever the curve changes.
enum class TangentMode { Free, Auto };

template <>
struct EnumNames<WeightedMode> {
  static constexpr const char* kNames[] = {"none", "in", "out", "both"};
};
template <>
struct EnumNames<TangentMode> {
  static constexpr const char* kNames[] = {"free", "auto"};
};

struct Keyframe {
  static constexpr float kDefaultWeight = 1.0f / 3.0f;

  Keyframe() = default;
  Keyframe(float keyTime, float keyValue) : time(keyTime), value(keyValue), tangentMode(TangentMode::Auto) {}
  Keyframe(float keyTime, float keyValue, float in, float out) : time(keyTime), value(keyValue), inTangent(in), outTangent(out) {}
  Keyframe(float keyTime, float keyValue, float in, float out, float inW, float outW)
      : time(keyTime), value(keyValue), inTangent(in), outTangent(out), inWeight(inW), outWeight(outW) {}

  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope, value units per time unit
  float outTangent = 0.0f;
  float inWeight = kDefaultWeight;   // share of the segment's time the tangent reaches, 0..1
  float outWeight = kDefaultWeight;
  WeightedMode weightedMode = WeightedMode::None;
  TangentMode tangentMode = TangentMode::Free;

  bool IsInWeighted() const { return weightedMode == WeightedMode::In || weightedMode == WeightedMode::Both; }
  bool IsOutWeighted() const { return weightedMode == WeightedMode::Out || weightedMode == WeightedMode::Both; }

  void Fields(FieldVisitor& v) {
    v("time", time);
    v("value", value);
    v("inTangent", inTangent);
    v("outTangent", outTangent);
    v("inWeight", inWeight);
    v("outWeight", outWeight);
    v("weightedMode", weightedMode);
    v("tangentMode", tangentMode);
  }
};

// A number over time through keys, kept sorted by time. Between two keys it is a cubic Hermite
// segment (a Bezier when a side is weighted); before the first and after the last key it holds
// the end values; with no key it is 0.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat at both ends: 3s^2 - 2s^3.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  float Evaluate(float time) const;
  // The same value, starting the key search at `segment` (the segment a previous call found,
  // updated here): a playing clip's next time mostly falls in the same segment or the next.
  float Evaluate(float time, size_t& segment) const;

  // Index of the new key, or -1 when a key already sits at that time.
  int AddKey(float time, float value);
  int AddKey(const Keyframe& key);
  // Replaces a key (which may change its place in time order); returns its new index, or -1
  // when the index is out of range or another key already sits at the new time.
  int MoveKey(int index, const Keyframe& key);
  void RemoveKey(int index);
  void SetKeys(std::vector<Keyframe> keys);
  void Clear() { keys_.clear(); }

  const std::vector<Keyframe>& GetKeys() const { return keys_; }
  const Keyframe& GetKey(int index) const { return keys_[static_cast<size_t>(index)]; }
  int GetKeyCount() const { return static_cast<int>(keys_.size()); }
  bool IsEmpty() const { return keys_.empty(); }
  float GetStartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
  float GetEndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

  void Fields(FieldVisitor& v);

 private:
  void Normalize();  // sort, drop duplicate times, refresh auto tangents
  void RefreshAutoTangents();
  size_t SegmentAt(float time) const;
  bool SegmentHolds(size_t segment, float time) const {
    return segment + 1 < keys_.size() && keys_[segment].time <= time && time < keys_[segment + 1].time;
  }
  float EvaluateBetweenEnds(float time, size_t segment) const;

  std::vector<Keyframe> keys_;
};

}  // namespace engine
