#pragma once
#include <functional>
#include <string>

namespace engine {

class Resources;
class World;

// Hears why a scene could not be built (the message names the scene, file and member).
using SceneFailureHandler = std::function<void(const std::string& message)>;

// Makes World::LoadScene(name) build Scenes/<name>.json through `resources`, which must live
// as long as the world (it is normally one of the world's systems). A scene that cannot be
// built is logged, leaves the world empty and is passed to `onFailure`.
void InstallSceneBuilder(World& world, Resources& resources, SceneFailureHandler onFailure = {});

}  // namespace engine
