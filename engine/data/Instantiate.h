#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class World;

// Clones an object tree (a template or a live object). References between objects of the
// tree point at the matching clones; references to anything outside stay as they are.
// The clone is awoken once all of it exists. Returns null when the tree holds a component
// whose type is not registered.
GameObject* Instantiate(World& world, const GameObject& original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
GameObject* Instantiate(World& world, const GameObject& original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);

template <class T>
T* Instantiate(World& world, const T& originalComponent, Transform* parent = nullptr) {
  GameObject* clone = Instantiate(world, originalComponent.GetGameObject(), parent);
  return clone ? clone->template GetComponent<T>() : nullptr;
}

}  // namespace engine
