/*
 * Connects three toggles to a SettingsData record and pauses the game while the panel is open.
 * Init gives the record and hooks the toggles, Open copies the record into them, and each click
 * after that writes one flag back and calls the callback given to Open. Open and Close set the
 * world's time scale to 0 and 1.
 */
#include "game/ui/SettingUI.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/FieldVisitor.h"

namespace VelkGames::UI {

void SettingUI::Fields(engine::FieldVisitor& v) {
  v("closeButton", closeButton);
  v("openedContent", openedContent);
  v("closedContent", closedContent);
  v("privacyPolicyButton", privacyPolicyButton);
  v("vibrationToggle", vibrationToggle);
  v("soundToggle", soundToggle);
  v("musicToggle", musicToggle);
}

void SettingUI::Awake() {
  if (closeButton) closeButton->onClick.Subscribe<&SettingUI::CloseClicked>(this);
  if (privacyPolicyButton) privacyPolicyButton->onClick.Subscribe<&SettingUI::PrivacyPolicyClicked>(this);
}

void SettingUI::CloseClicked() {
  OnCloseButton.Raise();
  // Close raises OnButtonClicked itself, so this click sends both events.
  Close();
}

void SettingUI::PrivacyPolicyClicked() {
  OnPrivacyPolicyButton.Raise();
  OnButtonClicked.Raise();
}

// Wraps the toggle's present handler in a new one that runs the old one first. Each call adds a
// layer, so Init belongs once per panel.
void SettingUI::Chain(SettingsToggleUI& toggle, bool SettingsData::*field) {
  toggle.OnClicked = [previous = std::move(toggle.OnClicked), self = engine::Ref<SettingUI>(this), field](bool isOn) {
    if (previous) previous(isOn);
    if (!self || !self->settingsData) return;
    self->settingsData->*field = isOn;
    if (self->onChanged) self->onChanged();
    self->OnButtonClicked.Raise();
  };
}

void SettingUI::Init(SettingsData& data) {
  settingsData = &data;
  if (vibrationToggle) Chain(*vibrationToggle, &SettingsData::vibrationIsOn);
  if (soundToggle) Chain(*soundToggle, &SettingsData::soundIsOn);
  if (musicToggle) Chain(*musicToggle, &SettingsData::musicIsOn);
}

void SettingUI::Open(std::function<void()> changed) {
  onChanged = std::move(changed);
  // SetIsOnOf leaves OnClicked uncalled, so showing the stored values does not count as a change.
  if (settingsData) {
    if (vibrationToggle) vibrationToggle->SetIsOnOf(settingsData->vibrationIsOn);
    if (soundToggle) soundToggle->SetIsOnOf(settingsData->soundIsOn);
    if (musicToggle) musicToggle->SetIsOnOf(settingsData->musicIsOn);
  }
  if (openedContent) openedContent->SetActive(true);
  if (closedContent) closedContent->SetActive(false);
  GetWorld().GetTime().timeScale = 0.0f;
}

void SettingUI::Close() {
  if (openedContent) openedContent->SetActive(false);
  if (closedContent) closedContent->SetActive(true);
  // Sets normal speed outright; a different scale in force before Open is not restored.
  GetWorld().GetTime().timeScale = 1.0f;
  OnButtonClicked.Raise();
}

}  // namespace VelkGames::UI
