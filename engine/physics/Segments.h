#pragma once
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

inline constexpr float kSegmentParallelEpsilon = 1e-12f;

// Where the closest points of the segments p1-q1 and p2-q2 lie: p1 + (q1 - p1) * s and
// p2 + (q2 - p2) * t, with s and t in [0, 1]. A segment may be a point. Inline: the trigger
// search and the upright contacts call it for every candidate pair.
inline void ClosestPointsOfSegments(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2,
                                    float& s, float& t) {
  const Vector3 d1 = q1 - p1;
  const Vector3 d2 = q2 - p2;
  const Vector3 r = p1 - p2;
  const float a = glm::dot(d1, d1);
  const float e = glm::dot(d2, d2);
  const float f = glm::dot(d2, r);
  s = 0.0f;
  t = 0.0f;
  if (a <= kSegmentParallelEpsilon && e <= kSegmentParallelEpsilon) {
    // both are points
  } else if (a <= kSegmentParallelEpsilon) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kSegmentParallelEpsilon) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denom = a * e - b * b;
      s = denom > kSegmentParallelEpsilon ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
}

}  // namespace engine
