#pragma once
#include "engine/core/Transform.h"

namespace engine {
class World;
}

namespace VelkGames::Runner {

// The scene's main camera, or null when the scene has none.
engine::Transform* FindMainCamera(const engine::World& world);

}  // namespace VelkGames::Runner
