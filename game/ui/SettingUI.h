#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/core/SettingsData.h"
#include "game/ui/SettingsToggleUI.h"

namespace VelkGames::UI {

// The settings panel: three switches editing the settings record in place, a privacy-policy
// button and a close button. The game clock stands still while it is open.
class SettingUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::GameObject> openedContent;
  engine::Ref<engine::GameObject> closedContent;
  engine::Ref<engine::Button> privacyPolicyButton;  // may be absent
  engine::Ref<SettingsToggleUI> vibrationToggle;
  engine::Ref<SettingsToggleUI> soundToggle;
  engine::Ref<SettingsToggleUI> musicToggle;

  engine::Event<> OnCloseButton;
  engine::Event<> OnPrivacyPolicyButton;
  engine::Event<> OnButtonClicked;

  void Fields(engine::FieldVisitor& v) override;

  // The record belongs to the settings manager and outlives this panel's scene.
  void Init(SettingsData& data);
  void Open(std::function<void()> changed);
  void Close();

 protected:
  void Awake() override;

 private:
  void CloseClicked();
  void PrivacyPolicyClicked();
  void Chain(SettingsToggleUI& toggle, bool SettingsData::*field);

  SettingsData* settingsData = nullptr;
  std::function<void()> onChanged;
};

}  // namespace VelkGames::UI
