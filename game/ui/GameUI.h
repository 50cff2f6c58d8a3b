/*
 * Declares the in-game screen as a set of references, exposed through Fields, and the calls that
 * feed it. SetHealthBar sets the maximum that UpdateHealthBar measures against, and CheckCounter
 * advances the kill display until OnGoFinish is raised.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/LevelResult.h"
#include "game/ui/FounderUI.h"

namespace VelkGames::UI {

// The in-game screen: health bar, kill counter and the bar toward opening the finish.
class GameUI : public engine::Behaviour {
 public:
  // Reads 100 when half of the enemies are killed, not all of them.
  engine::Ref<engine::Text> killedEnemyPercent;
  engine::Ref<engine::GameObject> enemyCounterGroup;
  engine::Ref<engine::Image> progressBarFillImage;
  engine::Ref<engine::GameObject> levelProgressBar;
  engine::Ref<engine::Image> healthFillImage;
  engine::Ref<FounderUI> founderUI;
  float maxHealth = 0.0f;  // the health of a full bar

  engine::Event<> OnGoFinish;

  void Fields(engine::FieldVisitor& v) override;

  void Open() { GetGameObject().SetActive(true); }
  void Close() { GetGameObject().SetActive(false); }
  void CheckCounter(const LevelResult& result);
  void SetHealthBar(float health);
  void UpdateHealthBar(float curHealth);
  FounderUI* GetFounderUI() const { return founderUI.Get(); }
  bool IsFinishActivated() const { return _isActivateFinish; }

 protected:
  void Start() override;

 private:
  void CheckProgressBar(const LevelResult& result);

  // Never reset: once true, the counter and the bar are not shown again and OnGoFinish is not
  // raised again.
  bool _isActivateFinish = false;
};

}  // namespace VelkGames::UI
