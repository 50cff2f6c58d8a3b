#include "game/ui/LoseUI.h"

#include "engine/data/FieldVisitor.h"

namespace VelkGames::UI {

void LoseUI::Fields(engine::FieldVisitor& v) {
  v("continueButton", continueButton);
  v("thanksButton", thanksButton);
}

void LoseUI::Awake() {
  engine::Ref<LoseUI> self(this);
  auto onClick = [self] {
    if (!self) return;
    self->Close();
    self->OnContinueClicked.Raise();
  };
  if (continueButton) continueButton->onClick.Subscribe(onClick);
  if (thanksButton) thanksButton->onClick.Subscribe(onClick);
}

}  // namespace VelkGames::UI
