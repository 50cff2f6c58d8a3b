#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class FieldVisitor;
class GameObject;
class Transform;
class World;

// Something attached to a game object. Lifecycle callbacks are called by the world.
class Component : public Object {
 public:
  GameObject& GetGameObject() const { return *gameObject_; }
  Transform& GetTransform() const { return *transform_; }
  World& GetWorld() const { return *world_; }
  const std::string& GetName() const;

  // The one declaration of this type's fields, in order: drives data files, JSON and cloning.
  virtual void Fields(FieldVisitor&) {}
  virtual bool IsEnabledSelf() const { return true; }
  // A small number standing for this component's concrete type (see ComponentCast).
  size_t GetTypeIndex() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

 protected:
  Component() = default;
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class World;
  friend class Behaviour;
  GameObject* gameObject_ = nullptr;
  // Its game object's, kept here to reach them in one step.
  Transform* transform_ = nullptr;
  World* world_ = nullptr;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable is owed
  mutable uint32_t typeIndex_ = UINT32_MAX;  // UINT32_MAX: not looked up yet
};

}  // namespace engine
