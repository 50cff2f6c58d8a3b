#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Axes: right = +x, up = +y, forward = +z. Angles in the public helpers are degrees.
namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

inline constexpr float kNormalizeEpsilon = 0.00001f;

Vector3 Normalized(const Vector3& v);  // zero when |v| <= 0.00001
Vector2 Normalized(const Vector2& v);
float SqrDistance(const Vector3& a, const Vector3& b);
float SqrMagnitude(const Vector3& v);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
float Clamp01(float value);
float Lerp(float a, float b, float t);         // t clamped to 0..1
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
float Angle(const Vector3& from, const Vector3& to);  // degrees, 0..180

Quaternion Identity();
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
// Component-wise, the shorter way, normalised; t clamped to 0..1.
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
float Angle(const Quaternion& a, const Quaternion& b);  // degrees
Quaternion AngleAxis(float degrees, const Vector3& axis);
Quaternion Euler(const Vector3& degrees);  // z, then x, then y
Vector3 EulerAngles(const Quaternion& q);  // degrees in 0..360
// Only the wanted components, the others 0: each costs a trigonometric call.
Vector3 EulerAngles(const Quaternion& q, bool wantX, bool wantY, bool wantZ);

// glm::translate(I, position) * glm::mat4_cast(rotation) * glm::scale(I, scale) with the same
// bits, zero signs and NaNs included, without the two 4x4 products.
Matrix4 TrsMatrix(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

Vector3 Right(const Quaternion& q);
Vector3 Up(const Quaternion& q);
Vector3 Forward(const Quaternion& q);

}  // namespace engine
