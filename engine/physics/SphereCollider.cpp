/*
 * Turns the radius and a scale into a Bullet shape, a volume and a trigger search entry, all
 * through ScaledRadius so that the three agree on size.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <btBulletCollisionCommon.h>

#include "engine/data/FieldVisitor.h"
#include "engine/physics/TriggerGrid.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  MarkShapeChanged();
}

void SphereCollider::Fields(FieldVisitor& visitor) {
  Collider::Fields(visitor);
  visitor("radius", radius_);
  // Only reading can have replaced the radius; other visits leave the shape as it is.
  if (visitor.IsReading()) MarkShapeChanged();
}

// A sphere cannot stretch, so the largest axis decides, signs dropped: radius 0.5 at scale (1, -3,
// 2) gives 1.5.
float SphereCollider::ScaledRadius(const Vector3& scale) const {
  const Vector3 s = glm::abs(scale);
  return std::abs(radius_) * std::max({s.x, s.y, s.z});
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) const {
  return std::make_unique<btSphereShape>(ScaledRadius(scale));
}

float SphereCollider::Volume(const Vector3& scale) const {
  const float r = ScaledRadius(scale);
  return 4.0f / 3.0f * std::numbers::pi_v<float> * r * r * r;
}

void SphereCollider::DescribeVolume(TriggerVolume& volume, const Vector3& position, const Quaternion&,
                                    const Vector3& scale) const {
  volume.kind = TriggerVolume::Kind::Sphere;
  // The segment shrinks to the centre, which no rotation changes.
  volume.from = volume.to = position;
  volume.radius = ScaledRadius(scale);
  volume.boundsMin = position - Vector3(volume.radius);
  volume.boundsMax = position + Vector3(volume.radius);
}

}  // namespace engine
