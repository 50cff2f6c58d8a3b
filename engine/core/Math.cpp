/*
 * Implements the vector, scalar and quaternion helpers on top of glm, taking and returning angles
 * in degrees and converting to radians only around the trigonometric calls. Many helpers build on
 * Normalized, which turns a near-zero vector into exact zero, and on Clamp01, which bounds the
 * interpolation factors. Euler and EulerAngles form a pair and must keep the same axis order.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kDegToRad = 0.017453292519943295f;

float Wrap360(float degrees) {
  // fmod leaves a value inside (-360, 360) as it is; Euler angles almost always are.
  float wrapped = degrees > -360.0f && degrees < 360.0f ? degrees : std::fmod(degrees, 360.0f);
  // fmod keeps the sign of its input: -450 becomes -90, then 270.
  if (wrapped < 0) wrapped += 360.0f;
  return wrapped;
}
}  // namespace

Vector3 Normalized(const Vector3& v) {
  float length = glm::length(v);
  return length > kNormalizeEpsilon ? v / length : Vector3(0);
}

Vector2 Normalized(const Vector2& v) {
  float length = glm::length(v);
  return length > kNormalizeEpsilon ? v / length : Vector2(0);
}

float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
float SqrDistance(const Vector3& a, const Vector3& b) { return SqrMagnitude(a - b); }

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  float sqrLength = glm::dot(planeNormal, planeNormal);
  if (sqrLength < 1e-12f) return v;
  // Dividing by the squared length lets the normal have any length: (1, 2, 0) with normal (0, 2,
  // 0) gives 2 * 2 / 4 = 1 and so (1, 0, 0).
  return v - planeNormal * (glm::dot(v, planeNormal) / sqrLength);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  Vector3 delta = target - current;
  float distance = glm::length(delta);
  // The zero test matters when maxDelta is negative: equal points would otherwise divide by zero
  // below.
  if (distance <= maxDelta || distance == 0.0f) return target;
  return current + delta / distance * maxDelta;
}

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float InverseLerp(float a, float b, float value) {
  // Also works for a > b: 2.5 between 10 and 0 gives -7.5 / -10 = 0.75.
  return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float Angle(const Vector3& from, const Vector3& to) {
  float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the quotient just past 1, where acos returns NaN.
  float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(cosine) * kRadToDeg;
}

Quaternion Identity() { return Quaternion(1, 0, 0, 0); }

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = Normalized(forward);
  // The exact comparison works because Normalized returns exact zero for short vectors.
  if (f == Vector3(0)) return Identity();
  Vector3 r = Normalized(glm::cross(up, f));
  if (r == Vector3(0)) {
    // forward parallel to up: any right axis perpendicular to forward will do
    r = Normalized(glm::cross(std::fabs(f.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 0, 1), f));
  }
  Vector3 u = glm::cross(f, r);
  // The columns are where x, y and z end up, and the cross products keep them right-handed:
  // forward +z with up +y gives right +x.
  glm::mat3 basis(r, u, f);
  return glm::normalize(glm::quat_cast(basis));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Clamp01(t);
  // q and -q are the same rotation; flipping the sign when the dot product is negative takes the
  // shorter arc.
  Quaternion target = glm::dot(a, b) < 0.0f ? -b : b;
  Quaternion mixed(a.w + (target.w - a.w) * t, a.x + (target.x - a.x) * t, a.y + (target.y - a.y) * t,
                   a.z + (target.z - a.z) * t);
  return glm::normalize(mixed);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Clamp01(t);
  Quaternion target = glm::dot(a, b) < 0.0f ? -b : b;
  return glm::normalize(glm::slerp(a, target, t));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  float dot = std::min(std::fabs(glm::dot(a, b)), 1.0f);
  // Rotations less than about 0.16 degrees apart count as equal, so RotateTowards lands exactly on
  // its target instead of dividing by a tiny angle.
  return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * kRadToDeg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3.
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(degrees * kDegToRad, Normalized(axis));
}

Quaternion Euler(const Vector3& degrees) {
  // The axes are unit vectors already (normalizing them changes no bit); animation calls this a
  // lot.
  Quaternion x = glm::angleAxis(degrees.x * kDegToRad, Vector3(1, 0, 0));
  Quaternion y = glm::angleAxis(degrees.y * kDegToRad, Vector3(0, 1, 0));
  Quaternion z = glm::angleAxis(degrees.z * kDegToRad, Vector3(0, 0, 1));
  // The rightmost factor acts first. EulerAngles relies on this order.
  return y * x * z;
}

Vector3 EulerAngles(const Quaternion& q) { return EulerAngles(q, true, true, true); }

Vector3 EulerAngles(const Quaternion& q, bool wantX, bool wantY, bool wantZ) {
  // Inverse of Euler(): q = Ry * Rx * Rz.
  glm::mat3 m = glm::mat3_cast(q);
  // glm indexes the column first, and in this product column 2, row 1 is -sin(x).
  float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  Vector3 angles(0.0f);
  if (wantX) angles.x = Wrap360(std::asin(sinX) * kRadToDeg);
  if (std::fabs(sinX) < 0.9999f) {
    if (wantY) angles.y = Wrap360(std::atan2(m[2][0], m[2][2]) * kRadToDeg);
    if (wantZ) angles.z = Wrap360(std::atan2(m[0][1], m[1][1]) * kRadToDeg);
  } else if (wantY) {
    // Within about 0.8 degrees of straight up or down, y and z turn about nearly the same axis. z
    // stays 0 and y takes both: Euler(90, 50, 20) comes back as about (90, 30, 0).
    angles.y = Wrap360(std::atan2(-m[0][2], m[0][0]) * kRadToDeg);
  }
  return angles;
}

Vector3 Right(const Quaternion& q) { return q * Vector3(1, 0, 0); }
Vector3 Up(const Quaternion& q) { return q * Vector3(0, 1, 0); }
Vector3 Forward(const Quaternion& q) { return q * Vector3(0, 0, 1); }

}  // namespace engine
