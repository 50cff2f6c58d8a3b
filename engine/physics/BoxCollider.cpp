#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/data/FieldVisitor.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/TriggerGrid.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
  size_ = size;
  MarkShapeChanged();
}

void BoxCollider::Fields(FieldVisitor& visitor) {
  Collider::Fields(visitor);
  visitor("size", size_);
  if (visitor.IsReading()) MarkShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) const {
  const Vector3 half = glm::abs(size_ * scale) * 0.5f;
  auto box = std::make_unique<btBoxShape>(bullet::ToBt(half));
  // Bullet keeps its margin inside the box; a thin box needs a thinner margin.
  const float thinnest = std::min({half.x, half.y, half.z});
  if (thinnest < box->getMargin()) box->setMargin(std::max(thinnest, 0.0f));
  return box;
}

float BoxCollider::Volume(const Vector3& scale) const {
  const Vector3 extent = glm::abs(size_ * scale);
  return extent.x * extent.y * extent.z;
}

void BoxCollider::DescribeVolume(TriggerVolume& volume, const Vector3& position, const Quaternion& rotation,
                                 const Vector3& scale) const {
  const Vector3 half = glm::abs(size_ * scale) * 0.5f;
  // The bounds of the turned box: each world axis reaches as far as the box's axes add up.
  const glm::mat3 turn = glm::mat3_cast(rotation);
  Vector3 reach(0.0f);
  for (int axis = 0; axis < 3; ++axis) reach += glm::abs(turn[axis]) * half[axis];
  volume.kind = TriggerVolume::Kind::Box;
  volume.from = volume.to = position;
  volume.radius = 0.0f;
  volume.boundsMin = position - reach;
  volume.boundsMax = position + reach;
}

}  // namespace engine
