/*
 * Ties each concrete physics component to the name it is looked up by. Collider itself is abstract
 * and has no entry.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsComponents() {
  auto& registry = ComponentRegistry::Instance();
  // Data files refer to these strings, so changing one breaks the files that use it.
  registry.Add<Rigidbody>("Rigidbody");
  registry.Add<BoxCollider>("BoxCollider");
  registry.Add<SphereCollider>("SphereCollider");
  registry.Add<CapsuleCollider>("CapsuleCollider");
  registry.Add<CharacterJoint>("CharacterJoint");
  registry.Add<PhysicsSettings>("PhysicsSettings");
}

}  // namespace engine
