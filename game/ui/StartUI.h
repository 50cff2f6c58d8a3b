/*
 * Lets its owner show, hide and label the start screen, and tells of a play click through a single
 * event. The click itself closes nothing: whoever listens to OnPlayClicked does that.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/LevelData.h"

namespace VelkGames::UI {

// The start screen: level number, upgrade panel and the play button.
class StartUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Button> playButton;
  // CloseProbs hides this on its own, and Open does not show it again.
  engine::Ref<engine::GameObject> probsContent;

  engine::Event<> OnPlayClicked;

  void Fields(engine::FieldVisitor& v) override;

  void Open() { GetGameObject().SetActive(true); }
  void Close() { GetGameObject().SetActive(false); }
  void CloseProbs();
  void SetLevelNumber(const LevelData& levelData);

 protected:
  void Start() override;

 private:
  void PlayClicked() { OnPlayClicked.Raise(); }
};

}  // namespace VelkGames::UI
