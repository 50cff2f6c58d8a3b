/*
 * Drives the health bar and the progress toward the finish. CheckCounter shows the counter and the
 * bar on the first result, writes the kill percentage and passes the result to CheckProgressBar.
 * That fills the bar until more than half of the enemies are killed, then hides both groups and
 * raises OnGoFinish.
 */
#include "game/ui/GameUI.h"

#include <cstdint>
#include <string>

#include "engine/data/FieldVisitor.h"

namespace VelkGames::UI {

void GameUI::Fields(engine::FieldVisitor& v) {
  v("killedEnemyPercent", killedEnemyPercent);
  v("enemyCounterGroup", enemyCounterGroup);
  v("progressBarFillImage", progressBarFillImage);
  v("levelProgressBar", levelProgressBar);
  v("healthFillImage", healthFillImage);
  v("founderUI", founderUI);
  v("maxHealth", maxHealth);
}

void GameUI::Start() {
  if (enemyCounterGroup) enemyCounterGroup->SetActive(false);
  if (levelProgressBar) levelProgressBar->SetActive(false);
}

void GameUI::SetHealthBar(float health) {
  // Stored first, because UpdateHealthBar divides by it; the bar then starts at a fill of 1.
  maxHealth = health;
  UpdateHealthBar(health);
}

void GameUI::UpdateHealthBar(float curHealth) {
  if (healthFillImage) healthFillImage->SetFillAmount(curHealth / maxHealth);
}

void GameUI::CheckCounter(const LevelResult& result) {
  if (!_isActivateFinish && levelProgressBar && !levelProgressBar->IsActiveSelf()) {
    levelProgressBar->SetActive(true);
    if (enemyCounterGroup) enemyCounterGroup->SetActive(true);
  }
  float half = static_cast<float>(result.allEnemy) * 0.5f;
  // Measured against half the enemies, with the fraction dropped: of 10 enemies, 3 kills show 60.
  auto percent = static_cast<int32_t>(static_cast<float>(result.killedEnemies) / half * 100.0f);
  if (killedEnemyPercent) killedEnemyPercent->SetText(std::to_string(percent));
  CheckProgressBar(result);
}

void GameUI::CheckProgressBar(const LevelResult& result) {
  // Whole-number division: half of 5 is 2, so the third kill opens the finish.
  int32_t half = result.allEnemy / 2;
  if (result.killedEnemies <= half) {
    if (progressBarFillImage) {
      progressBarFillImage->SetFillAmount(static_cast<float>(result.killedEnemies) /
                                          (static_cast<float>(result.allEnemy) * 0.5f));
    }
    return;
  }
  if (_isActivateFinish) return;
  // Set before the event, so a handler that calls CheckCounter again cannot raise it twice.
  _isActivateFinish = true;
  if (levelProgressBar) levelProgressBar->SetActive(false);
  if (enemyCounterGroup) enemyCounterGroup->SetActive(false);
  OnGoFinish.Raise();
}

}  // namespace VelkGames::UI
