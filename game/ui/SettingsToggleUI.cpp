/*
 * Flips a stored flag on each button click, shows the matching image and then passes the new state
 * to OnClicked. SetIsOnOf sets the flag and the images from outside without that call.
 */
#include "game/ui/SettingsToggleUI.h"

#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"

namespace VelkGames::UI {

void SettingsToggleUI::Fields(engine::FieldVisitor& v) {
  v("button", button);
  v("toggleOn_Image", toggleOn_Image);
  v("toggleOff_Image", toggleOff_Image);
}

void SettingsToggleUI::Awake() {
  if (!button) return;
  button->onClick.Subscribe<&SettingsToggleUI::Click>(this);
}

void SettingsToggleUI::Click() {
  isOn = !isOn;
  // The images change before the handler runs, so it finds the switch already drawn in its new
  // state.
  ShowImages();
  if (OnClicked) OnClicked(isOn);
}

void SettingsToggleUI::SetIsOnOf(bool value) {
  isOn = value;
  ShowImages();
}

void SettingsToggleUI::ShowImages() {
  if (toggleOn_Image) toggleOn_Image->GetGameObject().SetActive(isOn);
  if (toggleOff_Image) toggleOff_Image->GetGameObject().SetActive(!isOn);
}

}  // namespace VelkGames::UI
