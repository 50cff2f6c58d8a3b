/*
 * Opens the win screen and reveals its parts in steps with a routine. Awake hides the kills, the
 * coins and the continue button; the routine then shows them 0.5, 2.5 and 5.5 seconds after Open.
 * A click on continue closes the screen before its events are raised.
 */
#include "game/ui/WinUI.h"

#include <string>

#include "engine/data/FieldVisitor.h"
#include "game/ui/AnimationTextUI.h"

namespace VelkGames::UI {

void WinUI::Fields(engine::FieldVisitor& v) {
  v("continueButton", continueButton);
  v("levelNameText", levelNameText);
  v("killsValueText", killsValueText);
  v("coinsValueText", coinsValueText);
  v("killGroup", killGroup);
  v("coinsGroup", coinsGroup);
}

void WinUI::Awake() {
  if (killGroup) killGroup->SetActive(false);
  if (coinsGroup) coinsGroup->SetActive(false);
  if (!continueButton) return;
  // Hidden until the routine ends, so the player cannot leave before the coins have been shown.
  continueButton->GetGameObject().SetActive(false);
  continueButton->onClick.Subscribe<&WinUI::ContinueClicked>(this);
}

void WinUI::ContinueClicked() {
  Close();
  OnContinueClicked.Raise();
  OnButtonClicked.Raise();
}

void WinUI::Open(const LevelResult& levelResult, int levelNumber) {
  GetGameObject().SetActive(true);
  if (levelNameText) levelNameText->SetText("Level" + std::to_string(levelNumber));
  StartRoutine(StartWinAnimations(levelResult));
}

// Takes the result by value because it reads it across several waits, after Open has returned and
// the caller's record may have changed.
engine::Routine WinUI::StartWinAnimations(LevelResult levelResult) {
  co_await engine::WaitSeconds{kFirstDelay};
  if (killGroup) killGroup->SetActive(true);
  if (killsValueText) {
    // Counts up from 0 with the total as a fixed suffix, such as "/10" for ten enemies.
    AnimationTextUI::WriteValue(*killsValueText, "", "/" + std::to_string(levelResult.allEnemy), 0,
                                levelResult.killedEnemies, kCountTime, nullptr);
  }
  co_await engine::WaitSeconds{kKillsHold};
  if (coinsGroup) coinsGroup->SetActive(true);
  if (coinsValueText) AnimationTextUI::WriteValue(*coinsValueText, "+", "", 0, levelResult.coins, kCountTime, nullptr);
  co_await engine::WaitSeconds{kCoinsHold};
  if (continueButton) continueButton->GetGameObject().SetActive(true);
}

}  // namespace VelkGames::UI
