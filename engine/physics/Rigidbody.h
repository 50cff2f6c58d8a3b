#pragma once
#include <memory>
#include <vector>

#include <LinearMath/btMotionState.h>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider;
class CollisionLayers;
class PhysicsWorld;

enum class ForceMode : int32_t {
  Force = 0,           // newtons, over the next step
  Impulse = 1,         // newton-seconds, at once
  VelocityChange = 2,  // units per second, at once, whatever the mass
  Acceleration = 3,    // units per second squared, over the next step, whatever the mass
};

// A body moved by the physics world, or by the game when kinematic. It is Bullet's motion
// state: the simulation reads a kinematic body's pose from it and hands a dynamic body's new
// pose to it. Its colliders are those on its object and on descendants without a body of
// their own. Position and rotation are the object's own (not the centre of mass).
class Rigidbody : public Component, public btMotionState {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float GetMass() const { return mass_; }
  void SetMass(float mass);  // kilograms; values below 0.0001 count as 0.0001
  float GetDrag() const { return drag_; }
  void SetDrag(float drag);  // velocity lost per second: v *= 1 / (1 + drag * dt) per step
  float GetAngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float angularDrag);
  bool GetUseGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  bool IsKinematic() const { return isKinematic_; }
  void SetKinematic(bool isKinematic);

  struct Constraints {
    bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;
    bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;
  };
  Constraints GetConstraints() const { return constraints_; }
  void SetConstraints(const Constraints& constraints);
  void SetFreezeRotation(bool freeze);  // all three rotation axes

  Vector3 GetVelocity() const;  // of the centre of mass, units per second
  void SetVelocity(const Vector3& velocity);
  Vector3 GetAngularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(const Vector3& angularVelocity);

  // Moves body and transform at once (a teleport).
  Vector3 GetPosition() const;
  void SetPosition(const Vector3& position);
  Quaternion GetRotation() const;
  void SetRotation(const Quaternion& rotation);
  // Where the next physics step puts the body; a kinematic body pushes what is in the way.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  // Ignored while kinematic or out of the world.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

  Vector3 GetCenterOfMass() const;  // world space
  bool IsInWorld() const { return body_ != nullptr; }
  // Whether Bullet simulates it: only bodies with a solid collider outside upright layers (or a
  // joint) need it, so the others are moved by the physics world alone, with the same arithmetic.
  bool IsSimulatedByBullet() const { return inBullet_; }
  // Bullet's body once the physics world has built its shape, else nullptr.
  btRigidBody* GetBuiltBulletBody() const { return massChanged_ ? nullptr : body_.get(); }

  void Fields(FieldVisitor& visitor) override;

  // btMotionState
  void getWorldTransform(btTransform& worldTransform) const override;
  void setWorldTransform(const btTransform& worldTransform) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The physics world keeps the lists of bodies, their order and the step; each body keeps its
  // Bullet objects and what it last handed to Bullet or to its transform.
  friend class PhysicsWorld;

  void EnterWorld(PhysicsWorld& physics);  // a Bullet body without shape, out of Bullet's world
  void LeaveWorld();                       // its colliders gone already
  bool IsIn(const PhysicsWorld& physics) const { return physics_ == &physics; }
  void RestartMotion();                    // after a change of isKinematic: at rest, at its transform
  void Teleport();                         // to its transform at once, no push
  void Wake();                             // an idle body may take part again: the world looks again
  void ApplySettings();                    // mass, drag, gravity, constraints onto the Bullet body
  btTransform PoseTransform() const;       // the object's pose without scale

  void AddSolid(Collider& collider);
  void AddCarried(Collider& collider);
  void RemoveCollider(Collider& collider);
  const std::vector<Collider*>& GetSolids() const { return solids_; }
  const std::vector<Collider*>& GetCarried() const { return carried_; }
  Collider* SolidAt(int childIndex) const;  // the collider behind a child of Bullet's shape
  bool NeedsRebuild() const { return massChanged_; }
  // Compound, centre of mass, mass properties and layer bits from its solid colliders.
  void Rebuild(const CollisionLayers& layers);
  void SyncCompound();  // children on descendants follow their transforms
  bool HasBulletSolids() const { return bulletSolids_; }
  void SetInBullet(bool inBullet);
  bool UpdateDepth();  // whether its depth in the hierarchy changed
  int GetDepth() const { return depth_; }

  // The step, for bodies Bullet does not simulate: the same calls, in the same order, as Bullet's.
  void SyncToTransform();  // the pose the step starts from, or a kinematic body's target
  bool IsIdle() const { return idle_; }
  bool MovesToKinematicTarget() const { return isKinematic_ && moved_; }
  void GatherForces(float seconds);
  void UpdateVelocity(float seconds);
  void Integrate(float seconds, float syncTime);
  // Where a point fixed to the body now is after this step's move, for a kinematic body moved
  // by MovePosition or MoveRotation; otherwise left as it is.
  void ToStepPose(Vector3& position, Quaternion& rotation) const;
  void WriteBack();  // a pose Bullet handed over reaches the transform

  // What every step reads, by cache line of the body (which starts one): what each pass over
  // the bodies reads first (the velocity and push pass nothing else), then the scene sync's
  // and the write-back's, then the two poses a line each. The shape before the body using it.
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btRigidBody> body_;
  std::vector<Collider*> solids_;    // compound children, in order
  bool isKinematic_ = false;
  bool hasMoveTarget_ = false;
  bool hasMoveRotationTarget_ = false;
  bool moved_ = false;               // Bullet handed over a new pose this step
  bool massChanged_ = true;          // centre of mass and inertia need recomputing
  bool direct_ = false;              // Bullet uses the one collider's shape, no compound
  bool inBullet_ = false;            // in Bullet's world; else integrated by the physics world
  bool bulletSolids_ = false;        // has solid colliders outside upright layers
  bool idle_ = false;                // kinematic and touching nothing: not simulated at all
  int depth_ = 0;                    // hierarchy depth, parents are written back first
  std::vector<Collider*> carried_;   // triggers travelling with the body
  Vector3 writtenPosition_{0.0f};    // the transform's pose after the last write-back
  Quaternion writtenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  btTransform centerOfMass_;  // in the body's own frame
  btTransform bulletPose_;                // the centre of mass as Bullet sees it

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  Constraints constraints_;
  PhysicsWorld* physics_ = nullptr;
  Vector3 moveTarget_{0.0f};
  Quaternion moveRotationTarget_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
