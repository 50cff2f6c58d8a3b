#pragma once

namespace engine {

// Registers Rigidbody, the colliders and CharacterJoint by type name for data files and cloning.
void RegisterPhysicsComponents();

}  // namespace engine
