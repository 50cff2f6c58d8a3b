/*
 * Keeps a collider's settings apart from what Bullet was given, and rebuilds the latter only when
 * needed. Setters and reading merely mark the shape or layer stale; at the next scene sync the
 * physics world calls UpdateLayer, then NeedsBuilding, and if so releases the old shape and calls
 * Build for the owner it found. A solid collider without a body, unless in an upright layer, also
 * gets a static Bullet object, which SyncOwnObject moves along with the transform.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/FieldVisitor.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletTags.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
  // Normally gone since OnDisable; never call back into a half-destroyed scene from here.
  if (physics_) physics_->RemoveCollider(*this, false);
}

void Collider::SetTrigger(bool isTrigger) {
  if (isTrigger_ == isTrigger) return;
  isTrigger_ = isTrigger;
  MarkShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
  center_ = center;
  MarkShapeChanged();
}

void Collider::SetLayer(std::string layer) {
  layer_ = std::move(layer);
  // Marks layerIndex_ as out of date; the name is looked up at the next sync, not here.
  layersVersion_ = 0;
}

void Collider::Fields(FieldVisitor& visitor) {
  visitor("isTrigger", isTrigger_);
  visitor("center", center_);
  visitor("layer", layer_);
  if (visitor.IsReading()) {
    MarkShapeChanged();
    layersVersion_ = 0;
  }
}

// Only joins the world's list; the shape is built when the scene is next synced.
void Collider::OnEnable() { PhysicsWorld::Of(GetWorld()).AddCollider(*this); }

void Collider::OnDisable() {
  if (physics_) physics_->RemoveCollider(*this);
}

void Collider::OnDestroy() {
  // Drops the ignored pairs that name this collider. GetSystem rather than Of, so that no physics
  // world is created just to forget something.
  if (auto* physics = GetWorld().GetSystem<PhysicsWorld>()) physics->ForgetCollider(*this);
}

bool Collider::IsUprightSolid(const CollisionLayers& layers) const {
  return !isTrigger_ && layers.IsUpright(layerIndex_);
}

btTransform Collider::GetBulletPose() const {
  const Transform& transform = GetTransform();
  return bullet::ToBt(transform.TransformPoint(center_), transform.GetRotation());
}

// The physics world's side.

void Collider::EnterWorld(PhysicsWorld& physics, size_t index, uint64_t& nextSequence) {
  physics_ = &physics;
  // Given once and kept, so disabling and enabling again does not change its place in the event
  // order.
  if (sequence_ == 0) sequence_ = nextSequence++;
  physicsIndex_ = index;
}

void Collider::UpdateLayer(const CollisionLayers& layers, uint64_t version) {
  if (layersVersion_ == version) return;
  layersVersion_ = version;
  layerIndex_ = layers.IndexOf(layer_);
  shapeChanged_ = true;  // its Bullet object or body carries the layer bits
}

bool Collider::NeedsBuilding(const Rigidbody* owner) const {
  // The scale is built into the shape, so any change of world scale, however small, calls for a
  // new one.
  return !attached_ || owner != owner_ || shapeChanged_ || GetTransform().GetLossyScale() != builtScale_;
}

void Collider::Build(Rigidbody* owner) {
  builtScale_ = GetTransform().GetLossyScale();
  shape_ = CreateShape(builtScale_);
  shapeChanged_ = false;
  owner_ = owner;
  attached_ = true;
}

void Collider::MakeOwnObject(const CollisionLayers& layers, btCollisionWorld& bullet) {
  object_ = std::make_unique<btCollisionObject>();
  hasOwnObject_ = true;
  btCollisionObject& object = *object_;
  object.setCollisionShape(shape_.get());
  bullet::Tag(object, bullet::kStaticSolid, this);
  object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  // Layer 3 gets the bit 8 and the mask of layers it meets; without layers both are all ones, so
  // the pair filter's test passes.
  bullet::SetLayerBits(object, layers.IsEmpty() ? ~0u : 1u << layerIndex_,
                       layers.IsEmpty() ? ~0u : layers.MaskOf(layerIndex_));
  object.setActivationState(DISABLE_DEACTIVATION);
  const btTransform pose = GetBulletPose();
  object.setWorldTransform(pose);
  object.setInterpolationWorldTransform(pose);
  bullet.addCollisionObject(&object);
}

// The trigger search and the upright push both read this copy, so it must be taken after the
// transform's last change before the step.
void Collider::NoteStepPose() {
  const Transform& transform = GetTransform();
  stepPosition_ = transform.TransformPoint(center_);
  stepRotation_ = transform.GetRotation();
}

void Collider::SyncOwnObject() {
  const btTransform pose = GetBulletPose();
  // An object at rest costs a comparison and no write.
  if (pose == object_->getWorldTransform()) return;
  object_->setWorldTransform(pose);
  object_->setInterpolationWorldTransform(pose);
}

void Collider::Release(btCollisionWorld& bullet) {
  if (object_) {
    // Out of the Bullet world first, then the object, then the shape it points to: the other way
    // round would leave dangling pointers.
    bullet.removeCollisionObject(object_.get());
    object_.reset();
    hasOwnObject_ = false;
  }
  shape_.reset();
  owner_ = nullptr;
  attached_ = false;
}

}  // namespace engine
