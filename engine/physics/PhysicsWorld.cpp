#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>

#include <LinearMath/btTransformUtil.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletTags.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Triggers are not in Bullet: its objects are bodies' compounds and solid colliders without body.
const Rigidbody* OwnerOf(const btCollisionObject* object) {
  return object->getUserIndex() == bullet::kBody ? static_cast<const Rigidbody*>(object->getUserPointer()) : nullptr;
}

bool IsDynamic(const btCollisionObject* object) {
  return object->getUserIndex() == bullet::kBody && !object->isStaticOrKinematicObject();
}

bool LayersMeet(const btCollisionObject* a, const btCollisionObject* b) {
  return (static_cast<uint32_t>(a->getUserIndex3()) & static_cast<uint32_t>(b->getUserIndex2())) != 0;
}

// Decides which pairs Bullet looks at: nothing meets itself, two solids meet only when one of
// them is moved by the simulation, and only when their layers meet.
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    if (OwnerOf(a) == OwnerOf(b)) return false;  // both without body, or parts of one body
    return (IsDynamic(a) || IsDynamic(b)) && LayersMeet(a, b);
  }
};

// Whether a Bullet contact test found the two shapes overlapping.
struct OverlapResult : btCollisionWorld::ContactResultCallback {
  bool overlapping = false;
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (point.getDistance() < 0.0f) overlapping = true;
    return 0.0f;
  }
};

std::pair<uint64_t, uint64_t> IdKey(const Collider& a, const Collider& b) {
  const uint64_t x = a.GetInstanceId();
  const uint64_t y = b.GetInstanceId();
  return x < y ? std::pair{x, y} : std::pair{y, x};
}

}  // namespace

// Lets the physics world prune ignored contacts and collect trigger overlaps between
// collision detection and the solver.
class PhysicsWorld::DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  DynamicsWorld(PhysicsWorld& owner, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                btConstraintSolver* solver, btCollisionConfiguration* configuration)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), owner_(owner) {}

  void performDiscreteCollisionDetection() override {
    btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
    owner_.AfterCollisionDetection();
  }

 private:
  PhysicsWorld& owner_;
};

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<PairFilter>()),
      dynamics_(std::make_unique<DynamicsWorld>(*this, dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                configuration_.get())) {
  dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
  dynamics_->setGravity(bullet::ToBt(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
  while (!joints_.empty()) RemoveJoint(*joints_.back());
  while (!colliders_.empty()) RemoveCollider(*colliders_.back(), false);
  while (!bodies_.empty()) RemoveBody(*bodies_.back());
}

btDiscreteDynamicsWorld& PhysicsWorld::GetBulletWorld() { return *dynamics_; }

PhysicsWorld& PhysicsWorld::Of(World& world) {
  if (auto* physics = world.GetSystem<PhysicsWorld>()) return *physics;
  return world.AddSystem(std::make_unique<PhysicsWorld>());
}

void PhysicsWorld::PhysicsStep(World&, float fixedDeltaTime) {
  if (autoSimulation_) Simulate(fixedDeltaTime);
}

void PhysicsWorld::Simulate(float seconds) {
  if (!(seconds > 0.0f)) return;
  if (seconds != stepLength_) {
    stepLength_ = seconds;
    for (Rigidbody* body : bodies_) body->ApplySettings();  // drag depends on the step
  }
  SyncScene();
  triggers_.BeginStep();
  FindTriggerOverlaps();  // on the poses the step starts from
  dynamics_->stepSimulation(seconds, 0);
  IntegrateOwnBodies(seconds);
  triggers_.Report();
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  gravity_ = gravity;
  dynamics_->setGravity(bullet::ToBt(gravity));
  for (Rigidbody* body : bodies_) body->ApplySettings();
}

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
  if (ignore) {
    ignored_.insert(IdKey(a, b));
  } else {
    ignored_.erase(IdKey(a, b));
  }
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
  return ignored_.count(IdKey(a, b)) > 0;
}

void PhysicsWorld::SetLayers(const CollisionLayers& layers) {
  CollisionLayers compiled = layers;
  compiled.Compile();  // bad layers leave the world's as they were
  layers_ = std::move(compiled);
  ++layersVersion_;
}

// Scene registration.

void PhysicsWorld::AddCollider(Collider& collider) {
  if (collider.IsInWorld()) return;
  world_ = &collider.GetWorld();
  collider.EnterWorld(*this, colliders_.size(), nextSequence_);
  colliders_.push_back(&collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider, bool endOverlaps) {
  if (!collider.IsIn(*this)) return;
  collider.LeaveWorld();
  Collider* last = colliders_.back();
  colliders_[collider.GetListIndex()] = last;
  last->SetListIndex(collider.GetListIndex());
  colliders_.pop_back();
  // Told while it still knows its body; a callback may even enable it again.
  if (endOverlaps) triggers_.EndOverlapsOf(collider);
  if (!collider.IsInWorld()) Detach(collider);
}

void PhysicsWorld::ForgetCollider(const Collider& collider) {
  const uint64_t id = collider.GetInstanceId();
  std::erase_if(ignored_, [id](const auto& key) { return key.first == id || key.second == id; });
}

void PhysicsWorld::AddBody(Rigidbody& body) {
  if (body.IsInWorld()) return;
  world_ = &body.GetWorld();
  body.EnterWorld(*this);
  bodies_.push_back(&body);
  bodiesUnordered_ = true;
  ++bodiesVersion_;
  bodyByTransform_[&body.GetTransform()] = &body;
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  if (!body.IsIn(*this)) return;
  ReleaseJointsOf(body);
  // Its colliders look for their new place at the next step.
  for (Collider* collider : std::vector<Collider*>(body.GetSolids())) Detach(*collider);
  for (Collider* collider : std::vector<Collider*>(body.GetCarried())) Detach(*collider);
  body.LeaveWorld();
  bodies_.erase(std::find(bodies_.begin(), bodies_.end(), &body));
  ++bodiesVersion_;
  bodyByTransform_.erase(&body.GetTransform());
}

void PhysicsWorld::SetBodyKinematic(Rigidbody& body) {
  if (!body.IsIn(*this)) return;
  ReleaseJointsOf(body);
  body.RestartMotion();
}

// Bringing Bullet up to date with the scene.

Rigidbody* PhysicsWorld::FindOwner(const Transform& transform) const {
  if (bodyByTransform_.empty()) return nullptr;
  for (const Transform* t = &transform; t; t = t->GetParent()) {
    auto it = bodyByTransform_.find(t);
    if (it != bodyByTransform_.end()) return it->second;
  }
  return nullptr;
}

// One pass over the colliders and one over the bodies, each doing all it needs of one before
// the next: what one does never depends on another's sync.
void PhysicsWorld::SyncScene() {
  // Owners and depths follow the hierarchy and which bodies are in: unchanged while neither is.
  const uint64_t hierarchy = world_ ? world_->GetHierarchyVersion() : 0;
  const bool placesHeld = hierarchy == syncedHierarchy_ && bodiesVersion_ == syncedBodies_;
  syncedHierarchy_ = hierarchy;
  syncedBodies_ = bodiesVersion_;
  stepColliders_.clear();
  staticUprights_.clear();
  triggerMeets_ = 0;
  anyTrigger_ = false;
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider& collider = *colliders_[i];
    collider.UpdateLayer(layers_, layersVersion_);
    Rigidbody* owner = placesHeld && collider.IsAttached() ? collider.GetAttachedRigidbody()
                                                           : FindOwner(collider.GetTransform());
    if (collider.NeedsBuilding(owner)) {
      Detach(collider);
      Attach(collider, owner);
    }
    if (collider.HasOwnObject()) collider.SyncOwnObject();
    collider.NoteStepPose();
    NoteForStep(collider);
  }
  // An idle body stays idle until it is woken, a joint may want it, or the hierarchy or the
  // bodies change: otherwise the bodies of the step before are all that need a look.
  const bool allBodies = !placesHeld || idleWoken_ || !joints_.empty();
  idleWoken_ = false;
  std::swap(lastStepBodies_, stepBodies_);
  stepBodies_.clear();
  kinematicTargets_ = false;
  for (Rigidbody* body : allBodies ? bodies_ : lastStepBodies_) {
    if (body->NeedsRebuild()) {
      ReleaseJointsOf(*body);
      body->Rebuild(layers_);
    } else if (body->IsSimulatedByBullet()) {
      body->SyncCompound();
    }
    PlaceBody(*body);
    if (!placesHeld && body->UpdateDepth()) bodiesUnordered_ = true;
    body->SyncToTransform();
    if (body->IsIdle()) continue;
    stepBodies_.push_back(body);
    kinematicTargets_ = kinematicTargets_ || body->MovesToKinematicTarget();
  }
  if (bodiesUnordered_) {
    // The step's bodies are a part of the list: sorted alike, they stay in its order.
    const auto byDepth = [](auto* a, auto* b) { return a->GetDepth() < b->GetDepth(); };
    std::stable_sort(bodies_.begin(), bodies_.end(), byDepth);
    std::stable_sort(stepBodies_.begin(), stepBodies_.end(), byDepth);
    bodiesUnordered_ = false;
  }
  for (CharacterJoint* joint : joints_) joint->Build(*this);
}

bool PhysicsWorld::JointWants(const Rigidbody& body) const {
  for (const CharacterJoint* joint : joints_) {
    if (&joint->GetGameObject() == &body.GetGameObject() || joint->connectedBody.Get() == &body) return true;
  }
  return false;
}

void PhysicsWorld::PlaceBody(Rigidbody& body) {
  const bool wanted = body.HasBulletSolids() || (!joints_.empty() && JointWants(body));
  if (wanted == body.IsSimulatedByBullet()) return;
  if (!wanted) ReleaseJointsOf(body);
  body.SetInBullet(wanted);
}

void PhysicsWorld::Attach(Collider& collider, Rigidbody* owner) {
  collider.Build(owner);
  if (collider.IsTrigger()) {
    if (owner) owner->AddCarried(collider);
    return;  // the trigger search finds its overlaps; Bullet never sees it
  }
  const bool upright = collider.IsUprightSolid(layers_);
  if (upright && !collider.StandsUpright()) {
    Log::Error("physics: '", collider.GetName(), "' has a solid collider in upright layer '", collider.GetLayer(),
               "' that is not a sphere or a capsule along y; it meets nothing");
  }
  if (owner) {
    owner->AddSolid(collider);
    return;
  }
  if (!upright) collider.MakeOwnObject(layers_, *dynamics_);  // upright ones are pushed apart here, never in Bullet
}

void PhysicsWorld::Detach(Collider& collider) {
  if (!collider.IsAttached()) return;
  if (Rigidbody* owner = collider.GetAttachedRigidbody()) owner->RemoveCollider(collider);
  collider.Release(*dynamics_);
}

// Joints.

void PhysicsWorld::AddJoint(CharacterJoint& joint) {
  if (std::find(joints_.begin(), joints_.end(), &joint) == joints_.end()) joints_.push_back(&joint);
}

void PhysicsWorld::RemoveJoint(CharacterJoint& joint) {
  joint.Release(*this);
  joint.physics_ = nullptr;
  std::erase(joints_, &joint);
}

void PhysicsWorld::ReleaseJointsOf(Rigidbody& body) {
  for (CharacterJoint* joint : joints_) {
    if (joint->Uses(body)) joint->Release(*this);
  }
}

// Contacts and overlaps.

Collider* PhysicsWorld::ColliderAt(const btCollisionObject* object, int childIndex) const {
  if (object->getUserIndex() != bullet::kBody) return static_cast<Collider*>(object->getUserPointer());
  return static_cast<const Rigidbody*>(object->getUserPointer())->SolidAt(childIndex);
}

void PhysicsWorld::AfterCollisionDetection() {
  if (ignored_.empty()) return;
  const int count = dispatcher_->getNumManifolds();
  for (int m = 0; m < count; ++m) {
    btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
    const btCollisionObject* a = manifold->getBody0();
    const btCollisionObject* b = manifold->getBody1();
    for (int p = manifold->getNumContacts() - 1; p >= 0; --p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      Collider* colliderA = ColliderAt(a, point.m_index0);
      Collider* colliderB = ColliderAt(b, point.m_index1);
      if (colliderA && colliderB && ignored_.count(IdKey(*colliderA, *colliderB))) manifold->removeContactPoint(p);
    }
  }
}

// Bodies Bullet does not simulate go through the same calls as its own, in the same order:
// kinematic ones take their new pose and derive their velocity, dynamic ones gather gravity,
// damping, the solver's velocity update from the gathered forces, the contacts (here only those
// of upright colliders), the exponential-map integration and the motion state's pose. Bullet
// never sees them, so gathering after its step gives the same bits. Then the poses that moved
// reach their transforms, parents before children. Each body's contact velocity and push reach it
// right before its integration, in the one pass that reads all its lines again after the solver.
void PhysicsWorld::IntegrateOwnBodies(float seconds) {
  PushUprightsApart(seconds);  // after each body's velocity update, in the same pass
  const btScalar syncTime = dynamics_->getLatencyMotionStateInterpolation() ? btScalar(0) : btScalar(seconds);
  uint32_t upright = 0;  // the upright bodies are a part of the step's, in the same order
  for (Rigidbody* body : stepBodies_) {
    if (upright < uprightBodies_.size() && uprightBodies_[upright] == body) TakeContacts(*body, upright++, seconds);
    if (!body->IsSimulatedByBullet()) body->Integrate(seconds, syncTime);
    body->WriteBack();
  }
}

// Upright colliders on the poses the step starts from, kinematic ones where they are going; the
// solver's velocities and pushes are written back (TakeContacts) as Bullet's solver writes back
// its bodies.
void PhysicsWorld::PushUprightsApart(float seconds) {
  uprights_.Clear();
  uprightBodies_.clear();
  uint32_t shapeLayers = 0;  // as bits, noted while each collider is at hand
  const auto addShape = [this, &shapeLayers](const Collider& collider, uint32_t body) {
    if (!collider.StandsUpright()) return;
    shapeLayers |= 1u << collider.layerIndex_;
    TriggerVolume volume;
    Vector3 position;
    Quaternion rotation;
    ColliderStepPose(collider, position, rotation);
    collider.DescribeVolume(volume, position, rotation, collider.builtScale_);
    uprights_.AddShape({&collider, collider.sequence_, volume.from, volume.to, volume.radius, body});
  };
  // The velocity update of every body Bullet does not simulate rides on this pass: its lines are
  // then at hand for the push.
  for (Rigidbody* body : stepBodies_) {
    if (body->inBullet_) continue;
    body->GatherForces(seconds);
    body->UpdateVelocity(seconds);
    if (body->solids_.empty()) continue;
    const btRigidBody& rigid = *body->body_;
    UprightContacts::Body entry;
    entry.velocity = bullet::FromBt(rigid.getLinearVelocity());
    entry.axes = bullet::FromBt(rigid.getLinearFactor());
    entry.inverseMass = rigid.getInvMass();
    const uint32_t index = uprights_.AddBody(entry);
    uprightBodies_.push_back(body);
    for (const Collider* collider : body->solids_) addShape(*collider, index);
  }
  if (uprightBodies_.empty()) return;
  for (const Collider* collider : staticUprights_) addShape(*collider, UprightContacts::kNoBody);
  // Shapes of one layer that meets itself, with no pair ignored, all may touch: no filter to call.
  const auto layer = static_cast<uint32_t>(std::countr_zero(shapeLayers));
  const bool oneLayer = std::has_single_bit(shapeLayers) && ignored_.empty() && layers_.Meet(layer, layer);
  UprightContacts::PairFilter filter;
  if (!oneLayer) {
    filter = [this](const UprightContacts::Shape& a, const UprightContacts::Shape& b) {
      if (!layers_.Meet(a.collider->layerIndex_, b.collider->layerIndex_)) return false;
      return ignored_.empty() || !ignored_.count(IdKey(*a.collider, *b.collider));
    };
  }
  uprights_.Solve(seconds, filter);
}

void PhysicsWorld::TakeContacts(Rigidbody& body, uint32_t upright, float seconds) {
  btRigidBody& rigid = *body.body_;
  if (rigid.isStaticOrKinematicObject()) return;
  const UprightContacts::Body& solved = uprights_.GetBody(upright);
  rigid.setLinearVelocity(bullet::ToBt(solved.velocity));
  if (solved.push == Vector3(0.0f)) return;
  btTransform pushed;
  btTransformUtil::integrateTransform(rigid.getWorldTransform(), bullet::ToBt(solved.push), btVector3(0, 0, 0), seconds,
                                      pushed);
  rigid.setWorldTransform(pushed);
}

// Where a collider is for this step's overlaps: with a kinematic body moved by MovePosition,
// where that move puts it.
void PhysicsWorld::ColliderStepPose(const Collider& collider, Vector3& position, Quaternion& rotation) const {
  position = collider.GetStepPosition();
  rotation = collider.GetStepRotation();
  if (!kinematicTargets_) return;
  if (const Rigidbody* owner = collider.GetAttachedRigidbody()) owner->ToStepPose(position, rotation);
}

void PhysicsWorld::NoteForStep(Collider& collider) {
  if (!collider.attached_) return;
  const uint32_t layer = layers_.IsEmpty() ? 0 : collider.layerIndex_;
  if (collider.isTrigger_) {
    anyTrigger_ = true;
    triggerMeets_ |= layers_.IsEmpty() ? ~0u : layers_.MaskOf(layer);
  }
  if (!collider.owner_ && collider.IsUprightSolid(layers_)) staticUprights_.push_back(&collider);
  stepColliders_.push_back({&collider, layer, collider.isTrigger_});
}

void PhysicsWorld::FindTriggerOverlaps() {
  grid_.Clear();
  if (!anyTrigger_) return;
  for (const StepCollider& entry : stepColliders_) {
    if (!entry.trigger && !((triggerMeets_ >> entry.layer) & 1u)) continue;
    Collider* collider = entry.collider;
    TriggerVolume volume;
    volume.collider = collider;
    volume.trigger = entry.trigger;
    Vector3 position;
    Quaternion rotation;
    ColliderStepPose(*collider, position, rotation);
    collider->DescribeVolume(volume, position, rotation, collider->builtScale_);
    grid_.Add(volume);
  }
  grid_.FindOverlaps(
      [this](const TriggerVolume& a, const TriggerVolume& b) {
        const Collider& x = *a.collider;
        const Collider& y = *b.collider;
        if (x.owner_ == y.owner_) return false;  // both without body, or parts of one body
        if (!layers_.Meet(x.layerIndex_, y.layerIndex_)) return false;
        return ignored_.empty() || !ignored_.count(IdKey(x, y));
      },
      [this](const TriggerVolume& a, const TriggerVolume& b) {
        btCollisionObject objectA;
        btCollisionObject objectB;
        for (auto [object, volume] : {std::pair{&objectA, &a}, std::pair{&objectB, &b}}) {
          Vector3 position;
          Quaternion rotation;
          ColliderStepPose(*volume->collider, position, rotation);
          object->setCollisionShape(volume->collider->shape_.get());
          object->setWorldTransform(bullet::ToBt(position, rotation));
        }
        OverlapResult result;
        dynamics_->contactPairTest(&objectA, &objectB, result);
        return result.overlapping;
      },
      [this](Collider& a, Collider& b) { triggers_.Found(a, b); });
}

}  // namespace engine
