/*
 * Finds the camera by its object name on each call, so a scene that names it otherwise gives null.
 */
#include "game/movement/MainCamera.h"

#include "engine/core/World.h"

namespace VelkGames::Runner {

engine::Transform* FindMainCamera(const engine::World& world) {
  engine::GameObject* camera = world.Find("Main Camera");
  return camera ? &camera->GetTransform() : nullptr;
}

}  // namespace VelkGames::Runner
