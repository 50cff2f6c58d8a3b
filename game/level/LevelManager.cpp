/*
 * Prepares a loaded level and passes on its finish signal. Init links the arena's event to the
 * level's own, SetPlayer lets the arena place the hero, and CreateEnemies replaces group markers
 * with enemies. CheckEnemyCount reads the same markers without making anything, so it has to be
 * called before CreateEnemies removes them.
 */
#include "game/level/LevelManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/characters/EnemyGroupLayout.h"
#include "game/characters/EnemyGroupManager.h"
#include "game/characters/EnemyManager.h"
#include "game/characters/PlayerManager.h"

namespace VelkGames {

void LevelManager::Fields(engine::FieldVisitor& v) {
  v("arenaManager", arenaManager);
  v("enemiesContent", enemiesContent);
  v("enemyManagerPrefab", enemyManagerPrefab);
}

void LevelManager::Init() {
  if (auto* arena = arenaManager.Get()) {
    // The arena links itself to its finish here, completing the chain from finish to arena to
    // level.
    arena->Init();
    arena->OnPlayerFinished.Subscribe<&LevelManager::PlayerFinished>(this);
  }
}

void LevelManager::PlayerFinished(PlayerManager& playerManager) { OnPlayerFinished.Raise(playerManager); }

void LevelManager::SetPlayer(PlayerManager& player) {
  if (auto* arena = arenaManager.Get()) arena->SetPlayer(player);
}

// Keeps a running total over the markers and reports the first one that passes the limit. A total
// exactly at the limit is accepted.
std::string LevelManager::CheckEnemyCount() const {
  int64_t total = 0;
  for (EnemyGroupManager* marker : GetGameObject().GetComponentsInChildren<EnemyGroupManager>()) {
    total += marker->EnemyCount();
    if (total <= kMaxEnemiesPerLevel) continue;
    std::string path = marker->GetGameObject().GetName();
    // Climbs to just below the level's own object, so a marker Group under Wave gives
    // "Wave/Group".
    for (const engine::Transform* at = marker->GetTransform().GetParent(); at && at != &GetTransform(); at = at->GetParent()) {
      path = at->GetGameObject().GetName() + "/" + path;
    }
    return "object '" + path + "': its enemy group brings the level to " + std::to_string(total) +
           " enemies, more than the " + std::to_string(kMaxEnemiesPerLevel) + " a level may make";
  }
  return {};
}

std::vector<EnemyGroup> LevelManager::CreateEnemies(std::vector<engine::Ref<EnemyManager>>& enemies) {
  std::vector<EnemyGroup> groups;
  enemies.clear();
  // Without a separate content object the enemies are created under the level itself.
  engine::Transform* content = enemiesContent ? enemiesContent.Get() : &GetTransform();
  const EnemyManager* prefab = enemyManagerPrefab.Get();
  if (!prefab) {
    engine::Log::Error("level '", GetGameObject().GetName(), "' has no enemy template");
    // Returns before touching any marker, with `enemies` already emptied.
    return groups;
  }
  for (EnemyGroupManager* marker : GetGameObject().GetComponentsInChildren<EnemyGroupManager>()) {
    std::vector<engine::Ref<EnemyManager>> list = marker->CreateList(*content, *prefab);
    // The references are copied before the list is moved into its group; the other way round, the
    // flat list would receive nothing.
    enemies.insert(enemies.end(), list.begin(), list.end());
    groups.push_back(EnemyGroup{std::move(list)});
    GetWorld().Destroy(marker->GetGameObject());
  }
  if (enemies.empty()) {
    engine::Log::Error("level '", GetGameObject().GetName(), "' makes no enemies; it cannot be won");
  }
  return groups;
}

}  // namespace VelkGames
