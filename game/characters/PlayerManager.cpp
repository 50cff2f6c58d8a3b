/*
 * Keeps the hero's live health, attack state and animation flags, and passes movement on to the
 * body runner. Init loads the stats, subscribes to the runner's control events and records the
 * material colours that later flashes start from. During a run, enemy hits lower the health and
 * start either a flash or the death sequence, while UpdateBehaviour switches the attack animation
 * by distance. Runner and animator are looked up at each use and skipped when absent.
 */
#include "game/characters/PlayerManager.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/characters/EnemyManager.h"
#include "game/core/PlayerData.h"
#include "game/level/IArenaManager.h"

namespace {

constexpr engine::Color kFlashColor = engine::Color::Red();

// Linear in all four channels, alpha included: t = 0 gives `from` and t = 1 gives `to`; t is not
// clamped.
engine::Color Blend(const engine::Color& from, const engine::Color& to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

}  // namespace

void PlayerManager::Fields(engine::FieldVisitor& v) {
  v("runManager", runManager);
  v("playerAnimator", playerAnimator);
  v("deadParticle", deadParticle);
  v("attackDistanceSqr", attackDistanceSqr);
  v("stopAttackDistanceSqr", stopAttackDistanceSqr);
  v("skins", skins);
}

void PlayerManager::Init(VelkGames::Runner::IArenaManager<PlayerManager>* arenaManager,
                         VelkGames::PlayerData& playerData) {
  playerProbs = PlayerProbs{};
  UpdatePlayerData(playerData);
  if (auto* runner = runManager.Get()) {
    runner->Init(arenaManager);
    runner->OnStartControl().Subscribe<&PlayerManager::AnimStartControl>(this);
    runner->OnEndControl().Subscribe<&PlayerManager::AnimEndControl>(this);
  }
  // Colours are appended skin by skin in material order, and HitFlash hands them out by the same
  // running count, so the skins and their materials must keep this order. Skins with 2 and 1
  // materials take colours 0, 1 and 2.
  for (auto& skin : skins) {
    if (!skin) continue;
    for (const auto& material : skin->materials) _startColors.push_back(material.color);
  }
  engine::Log::Info("StartColorsCount", _startColors.size());
  flashEntries.reserve(_startColors.size());  // a flash paints at most one entry a colour
}

// Overwrites the current health with the full stat, so a call in mid-level undoes damage already
// taken.
void PlayerManager::UpdatePlayerData(VelkGames::PlayerData& playerData) {
  playerProbs.healt = playerData.hookData.GetCurrentProps("Health").value;
  playerProbs.demag = playerData.hookData.GetCurrentProps("Damage").value;
  playerProbs.speed = playerData.hookData.GetCurrentProps("Speed").value;
}

void PlayerManager::StartRun() {
  if (auto* runner = runManager.Get()) runner->StartRun();
  InitAnim();
}

void PlayerManager::StopRun() {
  if (auto* runner = runManager.Get()) {
    runner->StopRun();
    runner->OnStartControl().Unsubscribe<&PlayerManager::AnimStartControl>(this);
    runner->OnEndControl().Unsubscribe<&PlayerManager::AnimEndControl>(this);
  }
}

void PlayerManager::Running() {
  if (auto* runner = runManager.Get()) runner->Running();
}

void PlayerManager::TriggerTransformer(bool isOn) {
  if (auto* animator = playerAnimator.Get()) {
    animator->SetBool("transform", isOn);
    animator->SetTrigger("trigger");
  }
}

void PlayerManager::OnEnemyHit(EnemyManager& enemyManager) {
  const double now = GetTime().time;
  // A rejected hit leaves the timer alone, so steady contact still lands. After a hit at 10.0 s,
  // one at 10.4 is ignored and one at 10.6 counts.
  if (!(now - enemyAttackTimer > kHitInterval)) return;
  enemyAttackTimer = now;
  playerProbs.healt -= enemyManager.GetDamage();
  OnTakeDamage.Raise();
  // Listeners get the raw value, which can be below zero: 3 health less 5 damage reports -2.
  OnChangeHealth.Raise(playerProbs.healt);
  if (playerProbs.healt <= 0.0f) {
    StopPlayer(false);
    if (deadParticle) deadParticle->GetGameObject().SetActive(true);
    OnKilled.Raise();
    SetDeath();
    return;
  }
  hitEffect.Stop();
  hitEffect = StartRoutine(HitFlash());
}

// Stops the runner directly and not through StopRun, so the subscriptions made in Init stay.
// StopAnim goes first because it sets the idle flag that WinAnim then clears.
void PlayerManager::StopPlayer(bool win) {
  StopAnim();
  SetAnimSpeed(1.0f);
  if (auto* runner = runManager.Get()) runner->StopRun();
  if (win) WinAnim();
}

void PlayerManager::SetDeath() {
  SetAnimSpeed(1.0f);
  SetBool("death", true);
}

void PlayerManager::UpdateBehaviour(EnemyManager* enemy) {
  if (!enemy || enemy->IsDestroyed()) {
    inAttack = false;
    // Without a target the attack animation plays on until the steps add up to more than
    // kAttackRunOn, which bridges short gaps between enemies.
    attackTimer += GetTime().fixedDeltaTime;
    if (attackTimer > kAttackRunOn) {
      SetBool("attack", false);
      SetAnimSpeed(1.0f);
    }
    return;
  }
  // Both limits are squared too. The defaults 9 and 16 start the attack inside 3 units and end it
  // beyond 4; at 3.5 units the state stays as it is, so it does not flicker at the border.
  const float d2 = engine::SqrDistance(enemy->GetTransform().GetPosition(), GetTransform().GetPosition());
  if (inAttack && d2 > stopAttackDistanceSqr) {
    inAttack = false;
    SetBool("attack", false);
    SetAnimSpeed(1.0f);
  }
  if (!inAttack && d2 < attackDistanceSqr) {
    inAttack = true;
    SetAnimSpeed(playerProbs.speed);
    SetBool("attack", true);
  }
  attackTimer = 0.0f;
}

void PlayerManager::InitAnim() {
  SetAnimSpeed(1.0f);
  SetBool("idle", true);
  SetBool("run", false);
  SetBool("attack", false);
}

void PlayerManager::StopAnim() {
  SetEnabled(false);
  SetBool("idle", true);
  SetBool("run", false);
  SetBool("attack", false);
}

void PlayerManager::WinAnim() {
  SetEnabled(false);
  SetBool("idle", false);
  SetBool("run", false);
  if (auto* animator = playerAnimator.Get()) {
    animator->SetInteger("happy", GetWorld().GetRandom().Range(1, 3));
    animator->SetTrigger("happyTrigger");
  }
  SetBool("attack", false);
}

void PlayerManager::AnimStartControl() {
  SetAnimSpeed(1.0f);
  SetBool("run", true);
  SetBool("idle", false);
}

void PlayerManager::AnimEndControl() {
  SetAnimSpeed(1.0f);
  SetBool("run", false);
  SetBool("idle", true);
}

void PlayerManager::Update() {
  if (auto* runner = runManager.Get()) runner->UpdateRotation();
}

void PlayerManager::SetAnimSpeed(float speed) {
  if (auto* animator = playerAnimator.Get()) animator->speed = speed;
}

void PlayerManager::SetBool(const char* name, bool value) {
  if (auto* animator = playerAnimator.Get()) animator->SetBool(name, value);
}

// Blends toward red over ten physics steps, then back over ten more. The blend works from the
// colours recorded in Init and not from the current ones, so a flash cut short halfway does not
// tint the next.
engine::Routine PlayerManager::HitFlash() {
  // One flash runs at a time (a new one stops the last first), so the list is the hero's, kept.
  std::vector<FlashEntry>& map = flashEntries;
  map.clear();
  size_t next = 0;
  for (auto& skin : skins) {
    if (!skin) continue;
    if (skin->materials.empty()) co_return;
    for (size_t m = 0; m < skin->materials.size() && next < _startColors.size(); ++m) {
      map.push_back({skin, m, _startColors[next++]});
    }
    if (map.empty()) co_return;
  }
  // A renderer or material gone since the flash began is skipped.
  auto paint = [&](auto colorAt) {
    for (auto& entry : map) {
      if (auto* renderer = entry.renderer.Get(); renderer && entry.material < renderer->materials.size()) {
        renderer->materials[entry.material].color = colorAt(entry.start);
      }
    }
  };
  for (float t = 0.0f; t < 1.0f; t += 0.1f) {
    paint([&](const engine::Color& start) { return Blend(start, kFlashColor, t); });
    co_await engine::WaitPhysicsStep{};
  }
  for (float t = 0.0f; t < 1.0f; t += 0.1f) {
    paint([&](const engine::Color& start) { return Blend(kFlashColor, start, t); });
    co_await engine::WaitPhysicsStep{};
  }
  hitEffect = {};
}
