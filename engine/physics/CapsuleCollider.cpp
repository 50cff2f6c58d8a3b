/*
 * Derives a capsule's Bullet shape, volume and trigger bounds from its radius, height and
 * direction. All three go through ScaledSize, so they agree on the scaled dimensions. The setters
 * and a reading Fields call MarkShapeChanged, since the shape depends on these values.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <btBulletCollisionCommon.h>

#include "engine/data/FieldVisitor.h"
#include "engine/physics/TriggerGrid.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  MarkShapeChanged();
}

void CapsuleCollider::SetDirection(Direction direction) {
  direction_ = direction;
  MarkShapeChanged();
}

void CapsuleCollider::Fields(FieldVisitor& visitor) {
  Collider::Fields(visitor);
  visitor("radius", radius_);
  visitor("height", height_);
  visitor("direction", direction_);
  if (visitor.IsReading()) MarkShapeChanged();
}

// height_ spans the whole capsule, caps included, and middle is what lies between the cap centres.
// Radius 0.5 and height 2 along y with scale (1, 3, 2) give radius 1 and middle 6 - 2 = 4. A
// height below two radii gives middle 0, a ball.
void CapsuleCollider::ScaledSize(const Vector3& scale, float& radius, float& middle) const {
  const Vector3 s = glm::abs(scale);
  const int axis = static_cast<int>(direction_);
  const float along = s[axis];
  // The modulo picks the two other axes: for axis 1 they are 2 and 0. The larger scale wins, as
  // the cross-section stays round.
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  radius = std::max(std::abs(radius_) * across, 0.0f);
  middle = std::max(std::abs(height_) * along - 2.0f * radius, 0.0f);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) const {
  float radius = 0.0f;
  float middle = 0.0f;
  ScaledSize(scale, radius, middle);
  // Bullet's capsule height leaves out the caps, so middle is passed and not the full height.
  switch (direction_) {
    case Direction::X:
      return std::make_unique<btCapsuleShapeX>(radius, middle);
    case Direction::Z:
      return std::make_unique<btCapsuleShapeZ>(radius, middle);
    default:
      return std::make_unique<btCapsuleShape>(radius, middle);
  }
}

float CapsuleCollider::Volume(const Vector3& scale) const {
  float radius = 0.0f;
  float middle = 0.0f;
  ScaledSize(scale, radius, middle);
  const float pi = std::numbers::pi_v<float>;
  // A cylinder plus the two caps, which together make one ball.
  return pi * radius * radius * middle + 4.0f / 3.0f * pi * radius * radius * radius;
}

void CapsuleCollider::DescribeVolume(TriggerVolume& volume, const Vector3& position, const Quaternion& rotation,
                                     const Vector3& scale) const {
  float radius = 0.0f;
  float middle = 0.0f;
  ScaledSize(scale, radius, middle);
  Vector3 axis(0.0f);
  // Half of middle reaches a cap's centre, not its tip; the radius is added to the bounds below.
  axis[static_cast<int>(direction_)] = 0.5f * middle;
  const Vector3 half = rotation * axis;
  volume.kind = TriggerVolume::Kind::Capsule;
  volume.from = position - half;
  volume.to = position + half;
  volume.radius = radius;
  volume.boundsMin = glm::min(volume.from, volume.to) - Vector3(radius);
  volume.boundsMax = glm::max(volume.from, volume.to) + Vector3(radius);
}

}  // namespace engine
