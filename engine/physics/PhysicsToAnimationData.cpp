/*
 * Packs a bone's pose and time into whole hundredths for the recording, one number at a time
 * through ToHundredths.
 */
#include "engine/physics/PhysicsToAnimationData.h"

#include <cmath>
#include <limits>

namespace engine {

int32_t ToHundredths(float value) {
  // Halves round away from zero: 0.125 becomes 13, and a quaternion part of 0.7071 becomes 71.
  const double scaled = std::round(static_cast<double>(value) * 100.0);
  // NaN would pass both range checks below, and casting it, or a value out of range, to an integer
  // is undefined.
  if (std::isnan(scaled)) return 0;
  constexpr double kLow = std::numeric_limits<int32_t>::min();
  constexpr double kHigh = std::numeric_limits<int32_t>::max();
  if (scaled <= kLow) return std::numeric_limits<int32_t>::min();
  if (scaled >= kHigh) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(scaled);
}

PhysicsToAnimationFrame MakeFrame(float seconds, const Vector3& localPosition, const Quaternion& localRotation) {
  PhysicsToAnimationFrame frame;
  frame.time = ToHundredths(seconds);
  frame.pos = {ToHundredths(localPosition.x), ToHundredths(localPosition.y), ToHundredths(localPosition.z)};
  frame.rot = {ToHundredths(localRotation.x), ToHundredths(localRotation.y), ToHundredths(localRotation.z)};
  frame.w = ToHundredths(localRotation.w);
  return frame;
}

}  // namespace engine
