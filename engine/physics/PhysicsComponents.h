#pragma once

namespace engine {

// Registers Rigidbody, the colliders, CharacterJoint and PhysicsSettings by type name for data files and cloning.
void RegisterPhysicsComponents();

}  // namespace engine
