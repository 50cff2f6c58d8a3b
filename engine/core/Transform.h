#pragma once
#include <span>
#include <string_view>

#include "engine/core/ChildList.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Position, rotation and scale of a game object, relative to its parent. Aligned to cache lines
// so that what is read together shares one (see the members).
class alignas(64) Transform final : public Component {
 public:
  Vector3 GetLocalPosition() const { return localPosition_; }
  Quaternion GetLocalRotation() const { return localRotation_; }
  Vector3 GetLocalScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& position);
  void SetLocalRotation(const Quaternion& rotation);
  void SetLocalScale(const Vector3& scale);
  Vector3 GetLocalEulerAngles() const { return EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Euler(degrees)); }

  Vector3 GetPosition() const;
  Quaternion GetRotation() const;
  Vector3 GetLossyScale() const;
  Vector3 GetEulerAngles() const { return EulerAngles(GetRotation()); }
  void SetPosition(const Vector3& position);
  void SetRotation(const Quaternion& rotation);
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
  void SetEulerAngles(const Vector3& degrees) { SetRotation(Euler(degrees)); }

  Vector3 GetRight() const { return engine::Right(GetRotation()); }
  Vector3 GetUp() const { return engine::Up(GetRotation()); }
  Vector3 GetForward() const { return engine::Forward(GetRotation()); }
  void SetForward(const Vector3& forward) { SetRotation(LookRotation(forward)); }

  void Translate(const Vector3& worldOffset) { SetPosition(GetPosition() + worldOffset); }
  void Rotate(const Vector3& localEulerDegrees) { SetLocalRotation(localRotation_ * Euler(localEulerDegrees)); }
  void LookAt(const Vector3& worldTarget, const Vector3& up = Vector3(0, 1, 0));

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return GetRotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const { return glm::inverse(GetRotation()) * world; }
  const Matrix4& GetLocalToWorldMatrix() const;
  // Asks the caches ahead for what a change of the local pose reads and writes, so that a walk
  // over many scattered transforms overlaps their misses.
  void PrefetchLocalPose() const {
    __builtin_prefetch(&children_, 1);
    __builtin_prefetch(&dirty_, 1);
  }
  // The same for what working out the world matrix reads and writes.
  void PrefetchWorldPose() const {
    __builtin_prefetch(&worldRotation_, 1);
    __builtin_prefetch(&dirty_);
    __builtin_prefetch(&localToWorld_);
  }

  Transform* GetParent() const { return parent_; }
  // With worldPositionStays the world pose is kept; otherwise the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& GetRoot();
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too

  std::span<Transform* const> GetChildren() const { return children_.AsSpan(); }
  int GetChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  // Finds a descendant by a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  // This object and its descendants, depth first, parents before children.
  template <class F>
  void ForEachInHierarchy(F&& visit);

  // From now on changes of the local rotation or scale are told to the world's placement
  // listener (World::SetPlacementListener): UI elements, whose turns move what the pointer hits.
  void ReportTurns() { reportsTurns_ = true; }

 private:
  friend class GameObject;
  friend class World;
  void MarkDirty();
  void NoteTurn();
  void UpdateWorldCache() const;
  void DetachFromParent();

  // Line by line after the base's: the children and the world rotation; the parent and the
  // flags with the local pose and the lossy scale (a change of a dirty transform, its parent's
  // lookups and a scale query touch this line only); the world matrix; the inverse, seldom
  // wanted, last.
  ChildList children_;
  mutable Quaternion worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  alignas(64) Transform* parent_ = nullptr;
  mutable bool dirty_ = true;
  mutable bool inverseStale_ = true;  // worldToLocal_ lags localToWorld_
  bool reportsTurns_ = false;
  Vector3 localPosition_{0.0f};
  Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 localScale_{1.0f};
  mutable Vector3 lossyScale_{1.0f};
  alignas(64) mutable Matrix4 localToWorld_{1.0f};
  mutable Matrix4 worldToLocal_{1.0f};
};

template <class F>
void Transform::ForEachInHierarchy(F&& visit) {
  visit(*this);
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInHierarchy(visit);
}

}  // namespace engine
