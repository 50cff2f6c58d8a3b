/*
 * Closes the lose screen and then raises the continue event, whichever of the two buttons was
 * clicked; a button left unset in the scene is skipped.
 */
#include "game/ui/LoseUI.h"

#include "engine/data/FieldVisitor.h"

namespace VelkGames::UI {

void LoseUI::Fields(engine::FieldVisitor& v) {
  v("continueButton", continueButton);
  v("thanksButton", thanksButton);
}

void LoseUI::Awake() {
  if (continueButton) continueButton->onClick.Subscribe<&LoseUI::ContinueClicked>(this);
  if (thanksButton) thanksButton->onClick.Subscribe<&LoseUI::ContinueClicked>(this);
}

void LoseUI::ContinueClicked() {
  Close();
  OnContinueClicked.Raise();
}

}  // namespace VelkGames::UI
