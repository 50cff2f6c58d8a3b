#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/characters/EnemyGroup.h"
#include "game/level/HitEffectPool.h"
#include "game/level/LevelResult.h"

namespace engine {
class ParticleSystem;
}
namespace VelkGames {
class LevelManager;
class PlayerData;
}  // namespace VelkGames
class EnemyManager;
class PlayerManager;
class VibratorManager;

// Runs one level: makes the hero and the enemies, scans the enemies every 0.75 s (counting the
// dead, showing the near, steering them once the run started), switches the hero's attack form
// every physics step, reacts to weapon hits, and raises the level's result.
class RivoGamePlayManager : public engine::Behaviour {
 public:
  static constexpr float kScanInterval = 0.75f;  // seconds of game time
  static constexpr float kResultDelay = 2.0f;
  static constexpr float kShowDistanceSqr = 1225.0f;  // 35 units
  static constexpr float kAttackFormSqr = 25.0f;      // 5 units
  static constexpr float kLeaveFormSqr = 49.0f;       // 7 units
  static constexpr float kNoEnemy = 1000000.0f;
  static constexpr float kEffectLifetime = 3.0f;
  static constexpr float kEffectLift = 0.7f;
  static constexpr int kGroupHits = 4;

  void Fields(engine::FieldVisitor& v) override;

  void Init(VelkGames::LevelManager& levelManager, VelkGames::PlayerData& playerData);
  void StartRun();
  void StopRun();
  void UpdatePlayerData(VelkGames::PlayerData& playerData);
  void TriggerEnemies(bool isOn);
  void InitEnemies();
  void ShowEnemyParticle();

  VelkGames::LevelResult& GetLevelResult() { return levelResult; }
  void SetLevelResult(const VelkGames::LevelResult& result) { levelResult = result; }
  PlayerManager* GetPlayerManager() const { return playerManager.Get(); }
  const std::vector<VelkGames::EnemyGroup>& GetEnemyGroups() const { return enemyGroups; }
  EnemyManager* GetNearEnemy() const { return nearEnemy.Get(); }
  float GetMinDistance() const { return minDistance; }
  bool IsInAttackMode() const { return inAttackMode; }
  bool IsInited() const { return inited; }
  size_t GetAttackedEnemyCount() const { return attackedEnemies.size(); }
  size_t GetShownEffectCount() const { return hitEffects.GetShownCount(); }

  engine::Ref<PlayerManager> playerPrefab;
  float transformTime = 1.0f;      // seconds near before the attack form
  float transformBackTime = 3.0f;  // seconds far before leaving it
  engine::Ref<engine::ParticleSystem> groupEnemyAttackPrefab;
  engine::Ref<engine::ParticleSystem> playerAttackPrefab;
  engine::Ref<VibratorManager> vibratorManager;

  engine::Event<VelkGames::LevelResult&> OnLevelPassed;
  engine::Event<VelkGames::LevelResult&> OnLevelLosed;
  engine::Event<VelkGames::LevelResult&> OnLevelUpdated;
  engine::Event<float> OnChangeHealth;
  engine::Event<> OnTakeDamage;
  engine::Event<> OnEnemyTakeDamage;

  bool levelPassed = false;
  bool levelLosed = false;
  bool onStart = false;  // the start button was pressed

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  engine::Routine LevelRoutine();
  void Scan();
  void OnPlayerFinished(PlayerManager& player);
  void OnPlayerKilled();
  void OnPlayerChangeHealth(float health);
  void OnPlayerTakeDamage();
  void OnEnemyAttacked(const engine::Ref<EnemyManager>& enemy);
  void OnSkinRemoval(engine::Transform& skin);
  // Readies the hit effects, hit list and dead skins' routines for the most hits the level can
  // see within an effect's lifetime, so that none takes from the heap during play.
  void PrepareForHits(PlayerManager& hero, const std::vector<engine::Ref<EnemyManager>>& enemies);

  VelkGames::LevelResult levelResult;
  engine::Ref<PlayerManager> playerManager;
  bool inAttackMode = false;
  float transformTimer = 0.0f;
  float transformBackTimer = 0.0f;
  bool inited = false;
  std::vector<VelkGames::EnemyGroup> enemyGroups;
  engine::Ref<EnemyManager> nearEnemy;
  float minDistance = 0.0f;
  std::vector<engine::Ref<engine::Transform>> attackedEnemies;
  HitEffectPool hitEffects;
  double vibrateTimer = 0.0;
};
