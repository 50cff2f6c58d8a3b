/*
 * Declares the scene node that owns its components and answers typed lookups on itself, its
 * descendants and its ancestors. The lookups match by ComponentCast and pass over destroyed
 * components, which can still sit in the list. Searches through the tree follow the transforms
 * from object to object and by default skip objects inactive in the hierarchy. The Component
 * lookups at the end forward to the owning object.
 */
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

// A named node of the scene: a transform, components, and an own active flag.
class GameObject final : public Object {
 public:
  ~GameObject() override;

  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Transform& GetTransform() const { return *transform_; }
  World& GetWorld() const { return *world_; }

  bool IsActiveSelf() const { return activeSelf_; }
  bool IsActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // Templates are kept for cloning and never run.
  bool IsTemplate() const { return isTemplate_; }
  bool SurvivesSceneLoad() const { return survivesSceneLoad_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    // The cast is sound because the overload below returns the very component just made here.
    return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component& AddComponent(std::unique_ptr<Component> component);
  // Unlike the typed lookups, this list includes the transform and components already marked
  // destroyed.
  const std::vector<std::unique_ptr<Component>>& GetComponents() const { return components_; }

  template <class T>
  T* GetComponent() const {
    // With several matches the one added first wins.
    for (auto& component : components_) {
      if (auto* match = ComponentCast<T>(component.get()); match && !component->IsDestroyed()) return match;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    CollectComponents(found);
    return found;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // Collects every match before taking the first, so the cost is that of the whole subtree even
    // when this object has one itself.
    auto all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  // This object and its descendants, depth first; inactive ones only when asked for.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    transform_->ForEachInHierarchy([&](Transform& t) {
      GameObject& object = t.GetGameObject();
      if (includeInactive || object.activeInHierarchy_) object.CollectComponents(found);
    });
    return found;
  }
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (Transform* t = transform_; t; t = t->GetParent()) {
      GameObject& object = t->GetGameObject();
      // An inactive object is passed over, not the end of the search: an inactive child under an
      // active parent still finds the parent's component.
      if (!includeInactive && !object.activeInHierarchy_) continue;
      if (T* match = object.GetComponent<T>()) return match;
    }
    return nullptr;
  }

 private:
  friend class World;
  friend class Transform;
  // Private, so only the friends above can create an object.
  GameObject(World& world, std::string name, bool isTemplate);
  template <class T>
  void CollectComponents(std::vector<T*>& found) const {
    for (auto& component : components_) {
      if (auto* match = ComponentCast<T>(component.get()); match && !component->IsDestroyed()) found.push_back(match);
    }
  }
  void RefreshActiveInHierarchy();
  void BeginDestroy();

  World* world_;
  std::string name_;
  // Points into components_, which owns the transform; growth of the vector moves the owning
  // pointers, not the transform itself.
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;  // the transform first
  size_t worldIndex_ = 0;
  bool activeSelf_ = true;
  // Starts false while activeSelf_ starts true, so the first refresh of a live object under an
  // active parent sees a change and activates its components.
  bool activeInHierarchy_ = false;
  bool isTemplate_ = false;
  bool survivesSceneLoad_ = false;
  bool destroyQueued_ = false;
};

// Defined here because the body needs the complete GameObject. gameObject_ is filled in after
// construction, so a component's constructor cannot use these lookups.
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
