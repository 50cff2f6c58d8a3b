#pragma once
#include <vector>

#include "engine/core/Ref.h"

class EnemyManager;

namespace VelkGames {

// The enemies one group marker created, in creation order; dead ones are removed as they are
// counted.
struct EnemyGroup {
  std::vector<engine::Ref<EnemyManager>> enemies;
};

}  // namespace VelkGames
