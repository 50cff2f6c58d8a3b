#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/characters/EnemyGroup.h"
#include "game/core/LevelData.h"
#include "game/level/ArenaManager.h"

class EnemyManager;
class PlayerManager;

namespace VelkGames {

// The root of a level: places the hero, turns group markers into enemies, forwards the finish.
class LevelManager : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;

  void SetLevelData(LevelData& record) { levelData = &record; }
  LevelData* GetLevelData() const { return levelData; }
  void Init();
  void PlayerFinished(PlayerManager& playerManager);
  void SetPlayer(PlayerManager& player);
  // Every marker on this object and its active descendants, in hierarchy order, becomes a
  // group; the markers are removed. `enemies` receives every enemy made.
  std::vector<EnemyGroup> CreateEnemies(std::vector<engine::Ref<EnemyManager>>& enemies);
  // Empty when the markers make at most kMaxEnemiesPerLevel enemies; else what is wrong,
  // naming the marker that goes past it by its path in the level.
  std::string CheckEnemyCount() const;

  Runner::ArenaManager* GetArena() const { return arenaManager.Get(); }

  engine::Ref<Runner::ArenaManager> arenaManager;
  engine::Ref<engine::Transform> enemiesContent;
  engine::Ref<EnemyManager> enemyManagerPrefab;
  engine::Event<PlayerManager&> OnPlayerFinished;

 private:
  LevelData* levelData = nullptr;  // the saved record this level was loaded for; owned by the data manager
};

}  // namespace VelkGames
