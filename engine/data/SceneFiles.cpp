/*
 * Connects the world's scene loading to Resources::BuildScene. A DataError stops here and becomes
 * a log line and a call to the handler, so it does not reach the code that asked for the scene.
 */
#include "engine/data/SceneFiles.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"

namespace engine {

void InstallSceneBuilder(World& world, Resources& resources, SceneFailureHandler onFailure) {
  world.SetSceneBuilder([&resources, onFailure = std::move(onFailure)](World&, const std::string& name) {
    try {
      resources.BuildScene(name);
    } catch (const DataError& error) {
      std::string message = "scene '" + name + "' is not built: " + error.what();
      Log::Error(message);
      if (onFailure) onFailure(message);
    }
  });
}

}  // namespace engine
