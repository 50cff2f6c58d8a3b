#pragma once
#include "engine/data/EnumCodec.h"
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis; height is the whole length, caps included.
class CapsuleCollider : public Collider {
 public:
  enum class Direction : int32_t { X = 0, Y = 1, Z = 2 };

  float GetRadius() const { return radius_; }
  void SetRadius(float radius);
  float GetHeight() const { return height_; }
  void SetHeight(float height);
  Direction GetDirection() const { return direction_; }
  void SetDirection(Direction direction);

  void Fields(FieldVisitor& visitor) override;

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
  float Volume(const Vector3& scale) const override;
  void DescribeVolume(TriggerVolume& volume, const Vector3& position, const Quaternion& rotation,
                      const Vector3& scale) const override;
  bool StandsUpright() const override { return direction_ == Direction::Y; }

 private:
  // World-space radius and straight middle length for the given scale.
  void ScaledSize(const Vector3& scale, float& radius, float& middle) const;

  float radius_ = 0.5f;
  float height_ = 2.0f;
  Direction direction_ = Direction::Y;
};

template <>
struct EnumNames<CapsuleCollider::Direction> {
  static constexpr const char* kNames[] = {"x", "y", "z"};
};

}  // namespace engine
