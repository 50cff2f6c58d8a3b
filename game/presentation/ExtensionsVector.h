#pragma once
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace VelkGames {

// Positions in a parent's axes, ignoring its scale; ToWorld undoes ToLocal for one parent.
struct ExtensionsVector {
  static engine::Vector3 ToLocal(const engine::Vector3& worldPos, const engine::Transform& parent) {
    const engine::Vector3 d = worldPos - parent.GetPosition();
    return {glm::dot(d, parent.GetRight()), glm::dot(d, parent.GetUp()), glm::dot(d, parent.GetForward())};
  }

  static engine::Vector3 ToWorld(const engine::Vector3& localPos, const engine::Transform& parent) {
    return parent.GetPosition() + parent.GetRight() * localPos.x + parent.GetUp() * localPos.y +
           parent.GetForward() * localPos.z;
  }
};

}  // namespace VelkGames
