#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/World.h"
#include "engine/data/FieldVisitor.h"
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

void Collider::OnEnable() { PhysicsWorld::Of(GetWorld()).AddCollider(*this); }

void Collider::OnDisable() {
  if (physics_) physics_->RemoveCollider(*this);
}

void Collider::OnDestroy() {
  if (auto* physics = GetWorld().GetSystem<PhysicsWorld>()) physics->ForgetCollider(*this);
}

}  // namespace engine
