/*
 * Shows the blood object for animTime seconds, counted in physics steps. The animateVFX flag is
 * false while the routine runs, which keeps a second one from sharing the countdown in time.
 */
#include "game/characters/ChainManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/characters/PlayerManager.h"

void ChainManager::Fields(engine::FieldVisitor& v) {
  v("bloodPartivle", bloodPartivle);
  v("animTime", animTime);
}

void ChainManager::Awake() {
  playerManager = GetComponentInParent<PlayerManager>(true);
  time = animTime;
}

void ChainManager::StartTimer() {
  if (!animateVFX) return;
  animateVFX = false;
  StartRoutine(BloodEffect());
}

engine::Routine ChainManager::BloodEffect() {
  if (bloodPartivle) bloodPartivle->GetGameObject().SetActive(true);
  while (time > 0.0f) {
    time -= GetTime().fixedDeltaTime;
    co_await engine::WaitPhysicsStep{};
  }
  animateVFX = true;
  if (bloodPartivle) bloodPartivle->GetGameObject().SetActive(false);
  // Refilled for the next kill, whose loop would otherwise end at once.
  time = animTime;
}
