#pragma once

namespace engine {

class Resources;
class World;

// Makes World::LoadScene(name) build Scenes/<name>.json through `resources`, which must live
// as long as the world (it is normally one of the world's systems).
void InstallSceneBuilder(World& world, Resources& resources);

}  // namespace engine
