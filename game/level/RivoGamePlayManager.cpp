/*
 * Runs one level from the creation of its hero and enemies to the win or loss event. Init builds
 * everything and must come before Start, whose routine hides the enemies, subscribes to them and
 * then scans them at intervals. Each scan shows the hits gathered since the last one, counts the
 * dead and finds the nearest enemy; FixedUpdate uses that distance to switch the hero's form.
 * Events from the hero and the finish only set flags, which end the routine and choose the result.
 */
#include "game/level/RivoGamePlayManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/device/Device.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/EnemyManager.h"
#include "game/characters/EnemySkinManager.h"
#include "game/characters/PlayerManager.h"
#include "game/core/PlayerData.h"
#include "game/level/HitBudget.h"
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
  // Stops the template itself; the copies are started by HitEffectPool::Show.
  if (auto* effect = groupEnemyAttackPrefab.Get()) effect->Stop();
}

// The hero exists and is placed before the enemies are made, and the hit estimate comes last
// because it needs both, with the hero already given its player data. If no hero can be made,
// inited stays as it was and nothing below is set up.
void RivoGamePlayManager::Init(LevelManager& levelManager, PlayerData& playerData) {
  attackedEnemies.clear();
  levelResult = VelkGames::LevelResult{};
  const PlayerManager* heroTemplate = playerPrefab.Get();
  PlayerManager* hero = heroTemplate ? engine::Instantiate(GetWorld(), *heroTemplate) : nullptr;
  if (!hero) {
    engine::Log::Error("the gameplay manager has no hero template; the level cannot start");
    return;
  }
  playerManager = hero;
  levelManager.Init();
  levelManager.SetPlayer(*hero);
  std::vector<engine::Ref<EnemyManager>> enemies;
  enemyGroups = levelManager.CreateEnemies(enemies);
  levelResult.allEnemy = static_cast<int32_t>(enemies.size());
  // One stun at a time per enemy is reserved; more at once still work, from the heap.
  if (!enemies.empty() && enemies.front()) enemies.front()->ReserveStuns(enemies.size());
  levelManager.OnPlayerFinished.Subscribe<&RivoGamePlayManager::OnPlayerFinished>(this);
  hero->Init(levelManager.GetArena(), playerData);
  hero->OnKilled.Subscribe<&RivoGamePlayManager::OnPlayerKilled>(this);
  hero->OnChangeHealth.Subscribe<&RivoGamePlayManager::OnPlayerChangeHealth>(this);
  hero->OnTakeDamage.Subscribe<&RivoGamePlayManager::OnPlayerTakeDamage>(this);
  PrepareForHits(*hero, enemies);
  inited = true;
}

void RivoGamePlayManager::PrepareForHits(PlayerManager& hero, const std::vector<engine::Ref<EnemyManager>>& enemies) {
  const EnemyManager* first = enemies.empty() ? nullptr : enemies.front().Get();
  // With no enemy there is nothing to hit, so no effects are made ahead of time.
  if (!first) return;
  const float damage = hero.GetPlayerProbs().demag;
  size_t hitsToKill = 0;  // the most any enemy takes; 0: none dies
  if (damage > 0.0f) {
    for (const auto& enemy : enemies) {
      const EnemySkinManager* skin = enemy ? enemy->GetEnemySkinManager() : nullptr;
      const float health = skin ? skin->GetStartHealt() : 0.0f;
      // Health 25 against damage 10 takes ceil(2.5) = 3 hits. An enemy without a skin or health
      // still counts as one hit.
      hitsToKill = std::max(hitsToKill, static_cast<size_t>(std::max(1.0f, std::ceil(health / damage))));
    }
  }
  // An effect is shown at the scan after its hit and kept kEffectLifetime: those of the last
  // scans covering that time are shown at once, a scan's hits all from one template.
  const size_t hits = MostHits(enemies.size(), hitsToKill, MostEnemiesInReach(ReachOf(hero, *first)),
                               SwingTurnsPerSecond(hero) * kEffectLifetime);
  const auto scans = static_cast<size_t>(std::ceil(kEffectLifetime / kScanInterval));
  attackedEnemies.reserve(hits);
  if (const engine::ParticleSystem* single = playerAttackPrefab.Get()) {
    // The single-hit template is used only in scans with fewer than kGroupHits hits, which limits
    // it to kGroupHits - 1 copies a scan. The group template has no such limit and is filled for
    // all hits.
    hitEffects.Fill(GetWorld(), *single, std::min(hits, scans * static_cast<size_t>(kGroupHits - 1)));
  }
  if (const engine::ParticleSystem* group = groupEnemyAttackPrefab.Get()) hitEffects.Fill(GetWorld(), *group, hits);
  // Kills come only with hits, and a dead skin goes before its hit's effect would.
  if (EnemySkinManager* skin = first->GetEnemySkinManager()) skin->ReserveDeaths(std::min(hits, enemies.size()));
}

void RivoGamePlayManager::StartRun() {
  if (playerManager) playerManager->StartRun();
}

void RivoGamePlayManager::StopRun() {
  if (playerManager) playerManager->StopRun();
}

void RivoGamePlayManager::UpdatePlayerData(PlayerData& playerData) {
  if (playerManager) playerManager->UpdatePlayerData(playerData);
}

// References to enemies already gone are skipped, here and in InitEnemies.
void RivoGamePlayManager::TriggerEnemies(bool isOn) {
  for (auto& group : enemyGroups) {
    for (auto& enemy : group.enemies) {
      if (enemy) enemy->GetGameObject().SetActive(isOn);
    }
  }
}

void RivoGamePlayManager::InitEnemies() {
  for (auto& group : enemyGroups) {
    for (auto& enemy : group.enemies) {
      if (!enemy) continue;
      // The enemy is bound into the subscription, which is how OnEnemyAttacked learns which one
      // was struck.
      enemy->OnPlayerAtack.Subscribe<&RivoGamePlayManager::OnEnemyAttacked>(this, enemy);
      // Lets the effects on a skin be saved before the skin is removed.
      if (auto* skin = enemy->GetEnemySkinManager()) skin->OnRemoval.Subscribe<&RivoGamePlayManager::OnSkinRemoval>(this);
    }
  }
}

void RivoGamePlayManager::OnEnemyAttacked(const engine::Ref<EnemyManager>& enemy) {
  const double now = GetTime().time;
  // Limits vibration in a crowd: after one at 5.0, a hit at 5.6 stays silent and a hit at 6.2
  // vibrates again.
  if (now - vibrateTimer > kHitVibrationInterval) {
    vibrateTimer = now;
    if (vibratorManager) vibratorManager->Vibrate(kVibrationMs);
  }
  // Hits are queued for the next scan, not shown at once. An enemy struck twice between scans is
  // entered twice and counts twice towards kGroupHits.
  if (enemy && enemy->GetEnemySkinManager()) attackedEnemies.emplace_back(&enemy->GetEnemySkinManager()->GetTransform());
  OnEnemyTakeDamage.Raise();
}

void RivoGamePlayManager::OnSkinRemoval(engine::Transform& skin) { hitEffects.Release(skin); }

void RivoGamePlayManager::ShowEnemyParticle() {
  hitEffects.Collect(GetTime().time);  // those whose time ends now make room first
  const size_t hits = attackedEnemies.size();
  // One template serves the whole batch, chosen by the number of queued hits, including those
  // whose skin has since gone.
  const engine::ParticleSystem* effect = hits >= kGroupHits ? groupEnemyAttackPrefab.Get() : playerAttackPrefab.Get();
  for (size_t i = 0; i < hits && effect; ++i) {
    engine::Transform* target = attackedEnemies[i].Get();
    if (!target) continue;  // the skin is already gone
    hitEffects.Show(GetWorld(), *effect, *target, engine::Vector3(0.0f, kEffectLift, 0.0f),
                    GetTime().time + kEffectLifetime);
  }
  // Cleared even when no template is set, so old hits never carry over to the next scan.
  attackedEnemies.clear();
}

void RivoGamePlayManager::Start() { StartRoutine(LevelRoutine()); }

// The flags are tested after each wait, so the level ends at the first check after a win or loss,
// and the result follows kResultDelay later. The body runs at least once, giving FixedUpdate a
// measured distance.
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
    levelResult.win = true;
    OnLevelPassed.Raise(levelResult);
  }
  if (levelLosed) {
    levelResult.win = false;
    OnLevelLosed.Raise(levelResult);
  }
}

void RivoGamePlayManager::Scan() {
  // Starts afresh so that an enemy that has died or moved away no longer holds the minimum.
  // nearEnemy is not reset and keeps its last value when no enemy qualifies.
  minDistance = kNoEnemy;
  ShowEnemyParticle();
  PlayerManager* hero = playerManager.Get();
  for (auto& group : enemyGroups) {
    size_t dead = 0;
    for (auto& enemy : group.enemies) {
      // An empty reference means the enemy was destroyed since the last scan. It is erased from
      // its group below, so each death is counted once.
      if (!enemy) {
        ++levelResult.killedEnemies;
        ++dead;
        OnLevelUpdated.Raise(levelResult);
        continue;
      }
      // An inactive enemy that still exists is neither measured nor counted as killed.
      if (!hero || !enemy->GetIsActive()) continue;
      // Distances stay squared throughout, so every limit compared with them must be squared too:
      // 10 units apart is 100.
      const float d2 = engine::SqrDistance(enemy->GetTransform().GetPosition(), hero->GetTransform().GetPosition());
      if (d2 < minDistance) {
        minDistance = d2;
        nearEnemy = enemy;
      }
      engine::GameObject& object = enemy->GetGameObject();
      // Measured before this switch, so a hidden enemy can still be the nearest and is shown again
      // once the hero comes close.
      object.SetActive(d2 < kShowDistanceSqr);
      if (object.IsActiveSelf() && onStart) enemy->UpdateBehaviour(*hero);
    }
    // Done after the loop because erasing inside it would invalidate the iteration.
    if (dead > 0) std::erase_if(group.enemies, [](const engine::Ref<EnemyManager>& enemy) { return !enemy; });
  }
}

// Far and near time are summed in separate timers, and a form change needs its timer to pass its
// limit: at 0.02 a step, a limit of 0.5 takes about 26 steps. A distance in neither range leaves
// both timers alone, and a timer is cleared only by its own change of form.
void RivoGamePlayManager::FixedUpdate() {
  // Runs at each physics step, so effects need not wait for the next scan to be put away.
  hitEffects.Collect(GetTime().time);
  if (!inited) return;
  const float step = GetTime().fixedDeltaTime;
  if (minDistance > kLeaveFormSqr) {
    transformBackTimer += step;
    if (inAttackMode && transformBackTimer > transformBackTime) {
      inAttackMode = false;
      transformBackTimer = 0.0f;
      if (playerManager) playerManager->TriggerTransformer(false);
    }
  } else if (minDistance < kAttackFormSqr) {
    transformTimer += step;
    if (!inAttackMode && transformTimer > transformTime) {
      inAttackMode = true;
      transformTimer = 0.0f;
      if (playerManager) playerManager->TriggerTransformer(true);
    }
  }
  if (playerManager) playerManager->UpdateBehaviour(nearEnemy.Get());
}

void RivoGamePlayManager::OnPlayerFinished(PlayerManager& player) {
  // More than half must be dead: of 10 enemies, 5 give 10 > 10 and fail, while 6 give 12 > 10 and
  // pass. With no enemies 0 > 0 is false, so the level cannot be passed. Kills count from the scan
  // that notices them, and the hero may enter the finish again later.
  if (levelResult.killedEnemies * 2 > levelResult.allEnemy) {
    levelPassed = true;
    player.StopPlayer(true);
  }
}

// Only sets the flag; LevelRoutine raises the loss event after its delay.
void RivoGamePlayManager::OnPlayerKilled() { levelLosed = true; }

void RivoGamePlayManager::OnPlayerChangeHealth(float health) {
  // Goes straight to the device, without the interval that limits vibration for hits on enemies.
  if (auto* device = GetWorld().GetSystem<engine::Device>()) device->Vibrate(kVibrationMs);
  OnChangeHealth.Raise(health);
}

void RivoGamePlayManager::OnPlayerTakeDamage() { OnTakeDamage.Raise(); }
