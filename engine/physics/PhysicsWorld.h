#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/physics/TriggerGrid.h"
#include "engine/physics/TriggerPairs.h"
#include "engine/physics/UprightContacts.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;

namespace engine {

class CharacterJoint;
class Collider;
class Rigidbody;
class Transform;
class World;

// The physics simulation of one world. Each physics step of the frame loop it simulates one
// fixed step (when automatic simulation is on) and then reports triggers.
//
// Bullet simulates the bodies with solid colliders, and the solid colliders without a body,
// except those in upright layers (below). Bodies with no solid collider cannot touch anything:
// the physics world moves them itself, with Bullet's own arithmetic, so they behave exactly as
// they would inside Bullet. Trigger
// overlaps are found by the physics world too, in a grid of the colliders' world bounds with
// exact shape tests; Bullet never sees a trigger.
//
// Before every step the world is brought up to date with the scene: colliders find the body
// they belong to, shapes follow size and scale, colliders without a body follow their
// transforms, kinematic bodies take their transforms' poses, and a dynamic body whose
// transform was moved by the game is put there. After the step the poses of dynamic bodies
// that moved are written back to their transforms, parents before children. Bodies never
// sleep, so a collider moved next to a resting body is always seen. A kinematic body with no
// collider and no joint, moved only through its transform, can touch nothing: it sits out the
// steps with no velocity until it gets one, is moved by MovePosition or becomes dynamic.
//
// Collision layers (SetLayers, from a data file) say which colliders may meet at all; a pair
// whose layers do not meet takes part in no contact and no trigger overlap.
//
// Upright layers hold characters' bodies: their solid colliders (spheres, and capsules along y)
// never enter Bullet; the physics world pushes them apart itself (UprightContacts), between the
// velocity update and the integration of its own bodies, and they never turn from a touch. A
// body whose solid colliders are all upright and which has no joint stays out of Bullet. A body
// with solids in other layers too, or with a joint, is Bullet's (a warning says so for the
// mixed case): its upright colliders then meet nothing. An upright collider of any other shape
// is an error in the log and meets nothing.
//
// Triggers: a pair of colliders overlaps when at least one is a trigger, at least one belongs
// to a rigid body, their layers meet, and the pair is not ignored. OnTriggerEnter(other)
// reaches the enabled behaviours of both objects once when the overlap begins (and those of the
// body's object when the collider sits on a child); OnTriggerExit when it ends. A collider that
// is disabled, deactivated or destroyed ends its overlaps at once (the side still running is
// told); a pair that becomes ignored or loses its rigid body ends at the next step. Events are
// ordered by when the colliders first entered the world, so equal runs give equal events.
class PhysicsWorld : public WorldSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world's physics, added on first use.
  static PhysicsWorld& Of(World& world);

  void PhysicsStep(World& world, float fixedDeltaTime) override;

  bool GetAutoSimulation() const { return autoSimulation_; }
  void SetAutoSimulation(bool on) { autoSimulation_ = on; }
  // Advances the simulation by seconds and reports the triggers of that step at once.
  void Simulate(float seconds);

  Vector3 GetGravity() const { return gravity_; }
  void SetGravity(const Vector3& gravity);

  // Which layers meet; colliders name their layer. Without layers everything meets.
  void SetLayers(const CollisionLayers& layers);
  const CollisionLayers& GetLayers() const { return layers_; }

  // No contact response and no trigger events between the two colliders while ignored.
  void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
  bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

  size_t GetBodyCount() const { return bodies_.size(); }
  size_t GetColliderCount() const { return colliders_.size(); }
  // Touching pairs of upright colliders in the last step.
  size_t GetUprightContactCount() const { return uprights_.GetContactCount(); }
  float GetStepLength() const { return stepLength_; }
  btDiscreteDynamicsWorld& GetBulletWorld();

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterJoint;
  class DynamicsWorld;

  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider, bool endOverlaps = true);
  void ForgetCollider(const Collider& collider);  // drops its ignored pairs
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void SetBodyKinematic(Rigidbody& body);  // after a change of isKinematic
  void NoteIdleWoken() { idleWoken_ = true; }  // an idle body got a target, a collider or a change
  void AddJoint(CharacterJoint& joint);
  void RemoveJoint(CharacterJoint& joint);

  void SyncScene();
  void PlaceBody(Rigidbody& body);  // in Bullet or not, as its colliders and joints need
  bool JointWants(const Rigidbody& body) const;
  void IntegrateOwnBodies(float seconds);
  void PushUprightsApart(float seconds);
  void TakeContacts(Rigidbody& body, uint32_t upright, float seconds);  // its solved velocity and push
  void NoteForStep(Collider& collider);  // as SyncScene leaves it
  void FindTriggerOverlaps();
  void ColliderStepPose(const Collider& collider, Vector3& position, Quaternion& rotation) const;
  Rigidbody* FindOwner(const Transform& transform) const;
  void Attach(Collider& collider, Rigidbody* owner);
  void Detach(Collider& collider);
  void ReleaseJointsOf(Rigidbody& body);
  void AfterCollisionDetection();
  Collider* ColliderAt(const btCollisionObject* object, int childIndex) const;

  std::unique_ptr<btCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<DynamicsWorld> dynamics_;

  std::vector<Collider*> colliders_;  // enabled colliders; swap-removed
  std::vector<Rigidbody*> bodies_;    // bodies in the world, in write-back order
  // Those taking part in this step (not idle), in the same order: made by SyncScene, valid until
  // the step's triggers are reported.
  std::vector<Rigidbody*> stepBodies_;
  std::vector<Rigidbody*> lastStepBodies_;  // the list of the step before, while it is made
  // The colliders' share of the step, noted by the same pass (each collider a cache miss in a
  // crowd, so the searches take no pass of their own): the attached ones in list order, with
  // the layer bit the trigger search tests, and the static upright solids.
  struct StepCollider {
    Collider* collider;
    uint32_t layer;  // 0 when there are no layers
    bool trigger;
  };
  std::vector<StepCollider> stepColliders_;
  std::vector<const Collider*> staticUprights_;
  uint32_t triggerMeets_ = 0;  // layers some trigger meets: only those solids need a place
  bool anyTrigger_ = false;
  std::vector<CharacterJoint*> joints_;
  std::unordered_map<const Transform*, Rigidbody*> bodyByTransform_;
  std::set<std::pair<uint64_t, uint64_t>> ignored_;  // by collider instance ids
  TriggerPairs triggers_;
  TriggerGrid grid_;
  UprightContacts uprights_;
  std::vector<Rigidbody*> uprightBodies_;  // by their index in uprights_
  CollisionLayers layers_;
  uint64_t layersVersion_ = 1;
  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  float stepLength_ = 0.02f;
  uint64_t nextSequence_ = 1;
  const World* world_ = nullptr;     // the world its bodies and colliders belong to
  uint64_t bodiesVersion_ = 0;       // grows when a body enters or leaves
  uint64_t syncedHierarchy_ = ~0ull;  // world's hierarchy and bodiesVersion_ at the last sync
  uint64_t syncedBodies_ = ~0ull;
  bool kinematicTargets_ = false;    // a kinematic body moves to a MovePosition/Rotation this step
  bool idleWoken_ = false;
  bool autoSimulation_ = true;
  bool bodiesUnordered_ = false;
};

}  // namespace engine
