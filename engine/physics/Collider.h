#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;
class btTransform;

namespace engine {

class CollisionLayers;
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

  // As the physics world built it: Bullet's shape (nullptr while not attached), its volume, the
  // layer's number in the world's table, and whether it is a solid in an upright layer there.
  btCollisionShape* GetShape() const { return shape_.get(); }
  float GetBuiltVolume() const { return Volume(builtScale_); }
  uint32_t GetLayerIndex() const { return layerIndex_; }
  bool IsUprightSolid(const CollisionLayers& layers) const;
  btTransform GetBulletPose() const;  // its world pose without scale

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
  // The physics world keeps the list of colliders; each collider keeps its Bullet shape and,
  // when it has no body, its own Bullet object.
  friend class PhysicsWorld;
  friend class TriggerPairs;

  void EnterWorld(PhysicsWorld& physics, size_t index, uint64_t& nextSequence);
  void LeaveWorld() { physics_ = nullptr; }
  bool IsInWorld() const { return physics_ != nullptr; }
  bool IsIn(const PhysicsWorld& physics) const { return physics_ == &physics; }
  size_t GetListIndex() const { return physicsIndex_; }
  void SetListIndex(size_t index) { physicsIndex_ = index; }
  void UpdateLayer(const CollisionLayers& layers, uint64_t version);
  // Whether its shape must be built again: not attached, another body, a change of shape or scale.
  bool NeedsBuilding(const Rigidbody* owner) const;
  void Build(Rigidbody* owner);  // the shape for its scale, attached to owner (or none)
  void MakeOwnObject(const CollisionLayers& layers, btCollisionWorld& bullet);  // static, of its own
  bool HasOwnObject() const { return hasOwnObject_; }
  void SyncOwnObject();  // follows its transform
  void Release(btCollisionWorld& bullet);  // shape and own object gone, its body told already
  bool IsAttached() const { return attached_; }
  // Its world pose for this step's searches, taken once while the scene is synced.
  void NoteStepPose();
  const Vector3& GetStepPosition() const { return stepPosition_; }
  const Quaternion& GetStepRotation() const { return stepRotation_; }

  // What every step reads, by cache line of the collider (which starts one): the scene sync's
  // own after the behaviour's fields, then what the sync and both searches read, together in one
  // line; the Bullet objects (the shape before the object that uses it) beside the cold fields.
  uint64_t layersVersion_ = 0;  // the table layerIndex_ was looked up in
  Vector3 center_{0.0f};
  bool isTrigger_ = false;
  bool attached_ = false;
  bool shapeChanged_ = true;
  bool hasOwnObject_ = false;  // object_ is set: asked every step, so kept in this line
  Vector3 stepPosition_{0.0f};
  Quaternion stepRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 builtScale_{0.0f};
  uint64_t sequence_ = 0;  // order of first entry into the world; orders trigger events
  Rigidbody* owner_ = nullptr;
  uint32_t layerIndex_ = 0;  // the layer's number in the world's table

  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // own Bullet object: solid colliders without body
  std::string layer_ = "Default";
  PhysicsWorld* physics_ = nullptr;
  size_t physicsIndex_ = 0;  // place in the physics world's list
};

}  // namespace engine
