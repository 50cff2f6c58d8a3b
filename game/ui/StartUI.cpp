/*
 * Connects the play button in Start and writes the level label; a level number of 3 reads "Level
 * 3". A screen without a play button stays usable but never raises OnPlayClicked.
 */
#include "game/ui/StartUI.h"

#include <string>

#include "engine/data/FieldVisitor.h"

namespace VelkGames::UI {

void StartUI::Fields(engine::FieldVisitor& v) {
  v("levelText", levelText);
  v("playButton", playButton);
  v("probsContent", probsContent);
}

void StartUI::Start() {
  if (!playButton) return;
  playButton->onClick.Subscribe<&StartUI::PlayClicked>(this);
}

void StartUI::CloseProbs() {
  if (probsContent) probsContent->SetActive(false);
}

void StartUI::SetLevelNumber(const LevelData& levelData) {
  if (levelText) levelText->SetText("Level " + std::to_string(levelData.number));
}

}  // namespace VelkGames::UI
