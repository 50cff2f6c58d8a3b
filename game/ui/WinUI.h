/*
 * Declares the win screen, whose Open starts a timed reveal that ends with the continue button.
 * The four durations below set its pace, and the two events report the click that leaves it.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/level/LevelResult.h"

namespace VelkGames::UI {

// The win screen: the level's name, kills and coins counting up, then the continue button.
class WinUI : public engine::Behaviour {
 public:
  static constexpr float kFirstDelay = 0.5f;   // seconds of game time
  // Shorter than both holds, so each count is over before the next part appears.
  static constexpr float kCountTime = 1.5f;
  // Runs from the start of the kills count, which leaves 0.5 seconds to read the final number.
  static constexpr float kKillsHold = 2.0f;
  static constexpr float kCoinsHold = 3.0f;

  engine::Ref<engine::Button> continueButton;
  engine::Ref<engine::Text> levelNameText;
  engine::Ref<engine::Text> killsValueText;
  engine::Ref<engine::Text> coinsValueText;
  engine::Ref<engine::GameObject> killGroup;
  engine::Ref<engine::GameObject> coinsGroup;

  engine::Event<> OnContinueClicked;
  // Raised right after OnContinueClicked by the same click.
  engine::Event<> OnButtonClicked;

  void Fields(engine::FieldVisitor& v) override;

  void Open(const LevelResult& levelResult, int levelNumber);
  void Close() { GetGameObject().SetActive(false); }
  engine::Routine StartWinAnimations(LevelResult levelResult);

 protected:
  void Awake() override;

 private:
  void ContinueClicked();
};

}  // namespace VelkGames::UI
