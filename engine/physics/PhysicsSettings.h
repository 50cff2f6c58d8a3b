#pragma once
#include "engine/core/Component.h"
#include "engine/data/Asset.h"
#include "engine/physics/CollisionLayers.h"

namespace engine {

// Puts a scene's physics settings into the world's physics when it wakes: the collision layers,
// read from their data file.
class PhysicsSettings final : public Component {
 public:
  Asset<CollisionLayers> layers;

  void Fields(FieldVisitor& visitor) override;

 protected:
  void Awake() override;
};

}  // namespace engine
