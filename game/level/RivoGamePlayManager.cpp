#include "game/level/RivoGamePlayManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/device/Device.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/EnemyManager.h"
#include "game/characters/EnemySkinManager.h"
#include "game/characters/PlayerManager.h"
#include "game/core/PlayerData.h"
#include "game/level/LevelManager.h"
#include "game/level/VibratorManager.h"

using VelkGames::LevelManager;
using VelkGames::PlayerData;

namespace {

constexpr int64_t kVibrationMs = 200;
constexpr double kHitVibrationInterval = 1.0;  // seconds of game time

}  // namespace

void RivoGamePlayManager::Fields(engine::FieldVisitor& v) {
  v("playerPrefab", playerPrefab);
  v("transformTime", transformTime);
  v("transformBackTime", transformBackTime);
  v("groupEnemyAttackPrefab", groupEnemyAttackPrefab);
  v("playerAttackPrefab", playerAttackPrefab);
  v("vibratorManager", vibratorManager);
}

void RivoGamePlayManager::Awake() {
  if (auto* effect = groupEnemyAttackPrefab.Get()) effect->Stop();
}

void RivoGamePlayManager::Init(LevelManager& levelManager, PlayerData& playerData) {
  attackedEnemies_.clear();
  levelResult_ = VelkGames::LevelResult{};
  const PlayerManager* heroTemplate = playerPrefab.Get();
  PlayerManager* hero = heroTemplate ? engine::Instantiate(GetWorld(), *heroTemplate) : nullptr;
  if (!hero) {
    engine::Log::Error("the gameplay manager has no hero template; the level cannot start");
    return;
  }
  playerManager_ = hero;
  levelManager.Init();
  levelManager.SetPlayer(*hero);
  std::vector<engine::Ref<EnemyManager>> enemies;
  enemyGroups_ = levelManager.CreateEnemies(enemies);
  levelResult_.allEnemy = static_cast<int32_t>(enemies.size());
  levelManager.OnPlayerFinished.Subscribe<&RivoGamePlayManager::OnPlayerFinished>(this);
  hero->Init(levelManager.GetArena(), playerData);
  hero->OnKilled.Subscribe<&RivoGamePlayManager::OnPlayerKilled>(this);
  hero->OnChangeHealth.Subscribe<&RivoGamePlayManager::OnPlayerChangeHealth>(this);
  hero->OnTakeDamage.Subscribe<&RivoGamePlayManager::OnPlayerTakeDamage>(this);
  inited_ = true;
}

void RivoGamePlayManager::StartRun() {
  if (playerManager_) playerManager_->StartRun();
}

void RivoGamePlayManager::StopRun() {
  if (playerManager_) playerManager_->StopRun();
}

void RivoGamePlayManager::UpdatePlayerData(PlayerData& playerData) {
  if (playerManager_) playerManager_->UpdatePlayerData(playerData);
}

void RivoGamePlayManager::TriggerEnemies(bool isOn) {
  for (auto& group : enemyGroups_) {
    for (auto& enemy : group.enemies) {
      if (enemy) enemy->GetGameObject().SetActive(isOn);
    }
  }
}

void RivoGamePlayManager::InitEnemies() {
  for (auto& group : enemyGroups_) {
    for (auto& enemy : group.enemies) {
      if (enemy) enemy->OnPlayerAtack.Subscribe<&RivoGamePlayManager::OnEnemyAttacked>(this, enemy);
    }
  }
}

void RivoGamePlayManager::OnEnemyAttacked(const engine::Ref<EnemyManager>& enemy) {
  const double now = GetTime().time;
  if (now - vibrateTimer_ > kHitVibrationInterval) {
    vibrateTimer_ = now;
    if (vibratorManager) vibratorManager->Vibrate(kVibrationMs);
  }
  if (enemy && enemy->GetEnemySkinManager()) attackedEnemies_.emplace_back(&enemy->GetEnemySkinManager()->GetTransform());
  OnEnemyTakeDamage.Raise();
}

void RivoGamePlayManager::ShowEnemyParticle() {
  const size_t hits = attackedEnemies_.size();
  const engine::ParticleSystem* effect = hits >= kGroupHits ? groupEnemyAttackPrefab.Get() : playerAttackPrefab.Get();
  for (size_t i = 0; i < hits && effect; ++i) {
    engine::Transform* target = attackedEnemies_[i].Get();
    if (!target) continue;  // the skin is already gone
    engine::GameObject* made = engine::Instantiate(GetWorld(), effect->GetGameObject(), engine::Vector3(0.0f),
                                                   engine::Identity());
    if (!made) continue;
    made->GetTransform().SetPosition(target->GetPosition() + engine::Vector3(0.0f, kEffectLift, 0.0f));
    made->GetTransform().SetParent(target, true);
    if (auto* particles = made->GetComponent<engine::ParticleSystem>()) particles->Play();
    StartRoutine(DestroyLater(made));
  }
  attackedEnemies_.clear();
}

engine::Routine RivoGamePlayManager::DestroyLater(engine::Ref<engine::GameObject> effect) {
  co_await engine::WaitSeconds{kEffectLifetime};
  if (effect) GetWorld().Destroy(*effect);
}

void RivoGamePlayManager::Start() { StartRoutine(LevelRoutine()); }

engine::Routine RivoGamePlayManager::LevelRoutine() {
  TriggerEnemies(false);
  InitEnemies();
  co_await engine::WaitPhysicsStep{};
  do {
    Scan();
    co_await engine::WaitSeconds{kScanInterval};
  } while (!levelPassed && !levelLosed);
  co_await engine::WaitSeconds{kResultDelay};
  if (levelPassed) {
    levelResult_.win = true;
    OnLevelPassed.Raise(levelResult_);
  }
  if (levelLosed) {
    levelResult_.win = false;
    OnLevelLosed.Raise(levelResult_);
  }
}

void RivoGamePlayManager::Scan() {
  minDistance_ = kNoEnemy;
  ShowEnemyParticle();
  PlayerManager* hero = playerManager_.Get();
  for (auto& group : enemyGroups_) {
    size_t dead = 0;
    for (auto& enemy : group.enemies) {
      if (!enemy) {
        ++levelResult_.killedEnemies;
        ++dead;
        OnLevelUpdated.Raise(levelResult_);
        continue;
      }
      if (!hero || !enemy->GetIsActive()) continue;
      const float d2 = engine::SqrDistance(enemy->GetTransform().GetPosition(), hero->GetTransform().GetPosition());
      if (d2 < minDistance_) {
        minDistance_ = d2;
        nearEnemy_ = enemy;
      }
      engine::GameObject& object = enemy->GetGameObject();
      object.SetActive(d2 < kShowDistanceSqr);
      if (object.IsActiveSelf() && onStart) enemy->UpdateBehaviour(*hero);
    }
    if (dead > 0) std::erase_if(group.enemies, [](const engine::Ref<EnemyManager>& enemy) { return !enemy; });
  }
}

void RivoGamePlayManager::FixedUpdate() {
  if (!inited_) return;
  const float step = GetTime().fixedDeltaTime;
  if (minDistance_ > kLeaveFormSqr) {
    transformBackTimer_ += step;
    if (inAttackMode_ && transformBackTimer_ > transformBackTime) {
      inAttackMode_ = false;
      transformBackTimer_ = 0.0f;
      if (playerManager_) playerManager_->TriggerTransformer(false);
    }
  } else if (minDistance_ < kAttackFormSqr) {
    transformTimer_ += step;
    if (!inAttackMode_ && transformTimer_ > transformTime) {
      inAttackMode_ = true;
      transformTimer_ = 0.0f;
      if (playerManager_) playerManager_->TriggerTransformer(true);
    }
  }
  if (playerManager_) playerManager_->UpdateBehaviour(nearEnemy_.Get());
}

void RivoGamePlayManager::OnPlayerFinished(PlayerManager& player) {
  if (levelResult_.killedEnemies * 2 > levelResult_.allEnemy) {
    levelPassed = true;
    player.StopPlayer(true);
  }
}

void RivoGamePlayManager::OnPlayerKilled() { levelLosed = true; }

void RivoGamePlayManager::OnPlayerChangeHealth(float health) {
  if (auto* device = GetWorld().GetSystem<engine::Device>()) device->Vibrate(kVibrationMs);
  OnChangeHealth.Raise(health);
}

void RivoGamePlayManager::OnPlayerTakeDamage() { OnTakeDamage.Raise(); }
