/*
 * Hides the start marker when the arena starts, shows it again on StartLevel, and hands the
 * opening of the finish to the finish object; a missing marker or finish is skipped.
 */
#include "game/level/ArenaManager.h"

#include "engine/core/GameObject.h"

namespace VelkGames::Runner {

void ArenaManager::Fields(engine::FieldVisitor& v) {
  PivotArenaManager::Fields(v);
  v("startText", startText);
}

void ArenaManager::ActivateFinish() {
  if (auto* finish = finishManager.Get()) finish->ActivateFinish();
}

void ArenaManager::StartLevel() {
  if (startText) startText->GetGameObject().SetActive(true);
}

void ArenaManager::Start() {
  if (startText) startText->GetGameObject().SetActive(false);
}

}  // namespace VelkGames::Runner
