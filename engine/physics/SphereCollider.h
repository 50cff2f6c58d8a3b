/*
 * A ball-shaped collider: it keeps one unscaled radius and answers Collider's shape, volume and
 * trigger queries from it.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float GetRadius() const { return radius_; }
  void SetRadius(float radius);

  void Fields(FieldVisitor& visitor) override;

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
  float Volume(const Vector3& scale) const override;
  void DescribeVolume(TriggerVolume& volume, const Vector3& position, const Quaternion& rotation,
                      const Vector3& scale) const override;
  // True whatever the rotation, as a turned ball is the same ball.
  bool StandsUpright() const override { return true; }

 private:
  float ScaledRadius(const Vector3& scale) const;

  // Before scaling; a negative value acts like its positive.
  float radius_ = 0.5f;
};

}  // namespace engine
