#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box of the given full size along the object's local axes. Without a rigid body it is the
// usual floor or wall.
class BoxCollider : public Collider {
 public:
  Vector3 GetSize() const { return size_; }
  void SetSize(const Vector3& size);

  void Fields(FieldVisitor& visitor) override;

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
  float Volume(const Vector3& scale) const override;
  void DescribeVolume(TriggerVolume& volume, const Vector3& position, const Quaternion& rotation,
                      const Vector3& scale) const override;

 private:
  Vector3 size_{1.0f};
};

}  // namespace engine
