#include "engine/data/SceneFiles.h"

#include "engine/core/World.h"
#include "engine/data/Resources.h"

namespace engine {

void InstallSceneBuilder(World& world, Resources& resources) {
  world.SetSceneBuilder([&resources](World&, const std::string& name) { resources.BuildScene(name); });
}

}  // namespace engine
