/*
 * Hands the collision layers to the world's physics on waking; with none set, the world keeps its
 * own.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void PhysicsSettings::Fields(FieldVisitor& visitor) { visitor("layers", layers); }

void PhysicsSettings::Awake() {
  if (layers) PhysicsWorld::Of(GetWorld()).SetLayers(*layers);
}

}  // namespace engine
