/*
 * Builds game objects and keeps activeInHierarchy_ in step with the object's own flag, its parent
 * and its destruction. A component gets its back pointers first, then is registered with the world
 * and activated if the object is active. A change of state runs down the tree: this object's
 * components first, then its children.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name, bool isTemplate)
    : world_(&world), name_(std::move(name)), isTemplate_(isTemplate), survivesSceneLoad_(isTemplate) {
  // The transform is wired by hand because AddComponent would hand it transform_, which is still
  // null here.
  auto transform = std::unique_ptr<Transform>(new Transform());
  transform->gameObject_ = this;
  transform->transform_ = transform.get();
  transform->world_ = &world;
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component& added = *component;
  added.gameObject_ = this;
  added.transform_ = transform_;
  added.world_ = world_;
  components_.push_back(std::move(component));
  if (auto* behaviour = ComponentCast<Behaviour>(&added)) behaviour->RefreshActiveAndEnabled();
  if (!isTemplate_) {
    world_->Register(added);
    // On an inactive object this step waits for RefreshActiveInHierarchy.
    if (activeInHierarchy_) world_->Activate(added);
  }
  return added;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  Transform* parent = transform_->GetParent();
  bool parentActive = parent ? parent->GetGameObject().activeInHierarchy_ : true;
  bool active = activeSelf_ && parentActive && !isTemplate_ && !IsDestroyed();
  // Children depend on this object only through activeInHierarchy_, so an unchanged value ends the
  // walk down the tree here.
  if (active == activeInHierarchy_) return;
  activeInHierarchy_ = active;
  // Every behaviour answers for the new state before any callback runs.
  for (auto& component : components_) {
    if (auto* behaviour = ComponentCast<Behaviour>(component.get())) behaviour->RefreshActiveAndEnabled();
  }
  // Indexed, with size() read each round: a callback may add a component, and the vector's growth
  // would invalidate iterators.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& component = *components_[i];
    if (active) {
      world_->Activate(component);
    } else {
      world_->Deactivate(component);
    }
    if (activeInHierarchy_ != active) return;  // a callback changed it again and has finished the work
  }
  // A copy: callbacks below may change the children.
  const std::span<Transform* const> now = transform_->GetChildren();
  const std::vector<Transform*> children(now.begin(), now.end());
  for (Transform* child : children) child->GetGameObject().RefreshActiveInHierarchy();
}

}  // namespace engine
