/*
 * Stores poses relative to the parent and works out world poses only when they are asked for. A
 * local setter marks the transform and its descendants dirty; a world getter then refreshes the
 * cache, ancestors first. World-space setters convert into the parent's space and end in the local
 * setters, so they share that path. Changes to the tree are reported to the World, which keeps the
 * root list.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void Transform::SetLocalPosition(const Vector3& position) {
  localPosition_ = position;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
  localRotation_ = glm::normalize(rotation);
  MarkDirty();
  if (reportsTurns_) NoteTurn();
}

void Transform::SetLocalScale(const Vector3& scale) {
  localScale_ = scale;
  MarkDirty();
  if (reportsTurns_) NoteTurn();
}

void Transform::NoteTurn() {
  if (GetGameObject().IsActiveInHierarchy()) GetGameObject().GetWorld().NotePlacement(*this);
}

// Relies on a clean transform having clean ancestors: UpdateWorldCache refreshes the parent before
// the child, so stopping at a dirty node misses no clean one below it.
void Transform::MarkDirty() {
  if (dirty_) return;  // descendants of a dirty transform are dirty already
  dirty_ = true;
  for (Transform* child : children_) child->MarkDirty();
}

void Transform::UpdateWorldCache() const {
  if (!dirty_) return;
  const Matrix4 local = TrsMatrix(localPosition_, localRotation_, localScale_);
  if (parent_) {
    // This call brings the parent's caches up to date, so it must come before the two direct reads
    // of the parent's fields below.
    localToWorld_ = parent_->GetLocalToWorldMatrix() * local;
    worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
    // Multiplied axis by axis without regard to rotation: 2 under 3 gives 6. With a rotated child
    // under an uneven scale only the matrix holds the exact shape.
    lossyScale_ = parent_->lossyScale_ * localScale_;
  } else {
    localToWorld_ = local;
    worldRotation_ = localRotation_;
    lossyScale_ = localScale_;
  }
  dirty_ = false;
  inverseStale_ = true;
}

const Matrix4& Transform::GetLocalToWorldMatrix() const {
  UpdateWorldCache();
  return localToWorld_;
}

Vector3 Transform::GetPosition() const { return Vector3(GetLocalToWorldMatrix()[3]); }

Quaternion Transform::GetRotation() const {
  UpdateWorldCache();
  return worldRotation_;
}

Vector3 Transform::GetLossyScale() const {
  UpdateWorldCache();
  return lossyScale_;
}

void Transform::SetPosition(const Vector3& position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quaternion& rotation) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->GetRotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& up) {
  Vector3 direction = worldTarget - GetPosition();
  if (SqrMagnitude(direction) > 0.0f) SetRotation(LookRotation(direction, up));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(GetLocalToWorldMatrix() * Vector4(local, 1.0f));
}

// A parent that stays put (a container of moving bodies) inverts its matrix once, not once for
// every child placed in it.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  UpdateWorldCache();
  if (inverseStale_) {
    worldToLocal_ = glm::inverse(localToWorld_);
    inverseStale_ = false;
  }
  return Vector3(worldToLocal_ * Vector4(world, 1.0f));
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  parent_->children_.Erase(parent_->children_.IndexOf(this));
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  // The world pose has to be read before the link changes; once the caches are marked dirty, the
  // same getters answer for the new parent.
  Vector3 position = GetPosition();
  Quaternion rotation = GetRotation();
  Vector3 scale = GetLossyScale();
  GameObject& object = GetGameObject();
  bool wasRoot = parent_ == nullptr;
  DetachFromParent();
  parent_ = parent;
  if (parent) parent->children_.PushBack(this);
  object.GetWorld().OnParentChanged(*this, wasRoot);
  MarkDirty();
  if (worldPositionStays) {
    SetRotation(rotation);
    SetPosition(position);
    Vector3 parentScale = parent ? parent->GetLossyScale() : Vector3(1.0f);
    // A world scale of 6 under a parent scale of 2 becomes 3; under a parent scale of 0 no local
    // value could restore it, so the 6 is stored as it is.
    auto safeDivide = [](float a, float b) { return b == 0.0f ? a : a / b; };
    SetLocalScale({safeDivide(scale.x, parentScale.x), safeDivide(scale.y, parentScale.y),
                   safeDivide(scale.z, parentScale.z)});
  }
  object.RefreshActiveInHierarchy();
  if (object.IsActiveInHierarchy()) object.GetWorld().NotePlacement(*this);
}

Transform& Transform::GetRoot() {
  Transform* root = this;
  while (root->parent_) root = root->parent_;
  return *root;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

Transform* Transform::GetChild(int index) const {
  return index >= 0 && index < GetChildCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return GetGameObject().GetWorld().RootIndex(*this);
  return static_cast<int>(parent_->children_.IndexOf(this));
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  ChildList& siblings = parent_->children_;
  siblings.Erase(siblings.IndexOf(this));
  // The index counts places among the siblings left after the removal: of three children, 2 or
  // more puts this one last and a negative index puts it first.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.Insert(static_cast<size_t>(index), this);
  GetGameObject().GetWorld().NoteReordered();
  if (GetGameObject().IsActiveInHierarchy()) GetGameObject().GetWorld().NotePlacement(*this);
}

// Takes one path part per round, and only the first child of that name, without going back: if two
// children are called a and just the second holds b, a/b gives null. An empty path gives this
// transform, and inactive objects are found too.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->GetGameObject().GetName() == name) {
        next = child;
        break;
      }
    }
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

}  // namespace engine
