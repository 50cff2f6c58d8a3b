#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct TriggerVolume;

// A shape in the physics world. It belongs to the nearest rigid body on its object or an
// ancestor: a solid collider becomes part of that body's compound shape, a trigger travels
// with it. Without such a body the collider follows its transform and never reacts to forces.
// Disabled colliders and colliders on inactive objects are out of the world. Its layer (a name
// from the world's collision layers) decides what it may meet.
class Collider : public Behaviour {
 public:
  ~Collider() override;

  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool isTrigger);
  Vector3 GetCenter() const { return center_; }  // in the object's local space
  void SetCenter(const Vector3& center);
  const std::string& GetLayer() const { return layer_; }
  void SetLayer(std::string layer);

  // The rigid body this collider belongs to, once the physics world has placed it.
  Rigidbody* GetAttachedRigidbody() const { return owner_; }

  void Fields(FieldVisitor& visitor) override;

 protected:
  Collider();
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void MarkShapeChanged() { shapeChanged_ = true; }

  // The Bullet shape for the object's world scale, centred on the shape's own origin.
  virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const = 0;
  // Used to place the centre of mass of a body with several colliders.
  virtual float Volume(const Vector3& scale) const = 0;
  // The shape at a world pose for the trigger search (kind, ends, radius, bounds).
  virtual void DescribeVolume(TriggerVolume& volume, const Vector3& position, const Quaternion& rotation,
                              const Vector3& scale) const = 0;
  // Whether the shape can stand upright in an upright layer: round, with its length along y.
  virtual bool StandsUpright() const { return false; }

 private:
  friend class PhysicsWorld;
  friend class TriggerPairs;

  bool isTrigger_ = false;
  Vector3 center_{0.0f};
  std::string layer_ = "Default";

  // Physics-world bookkeeping.
  PhysicsWorld* physics_ = nullptr;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // own Bullet object: solid colliders without body
  Rigidbody* owner_ = nullptr;
  Vector3 builtScale_{0.0f};
  uint64_t sequence_ = 0;  // order of first entry into the world; orders trigger events
  size_t physicsIndex_ = 0;  // place in the physics world's list
  uint32_t layerIndex_ = 0;  // the layer's number in the world's table
  uint64_t layersVersion_ = 0;  // the table that number was looked up in
  bool attached_ = false;
  bool shapeChanged_ = true;
};

}  // namespace engine
