#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerData.h"
#include "game/core/SettingsData.h"
#include "game/level/LevelResult.h"
#include "game/ui/GameUI.h"
#include "game/ui/LoseUI.h"
#include "game/ui/PlayerPropsUI.h"
#include "game/ui/SettingUI.h"
#include "game/ui/StartUI.h"
#include "game/ui/WinUI.h"

// The UI hub: owns the screens, the settings panel, the upgrade panel and the coins label, and
// turns every action on them into one of its events. It never calls game logic itself.
class RivoMainUI : public engine::Behaviour {
 public:
  static constexpr float kFinishScreenDelay = 1.0f;  // seconds of game time
  static constexpr int32_t kWinCoins = 55;           // every won level is worth the same

  engine::Ref<VelkGames::UI::StartUI> startUI;
  engine::Ref<VelkGames::UI::GameUI> gameUI;
  engine::Ref<VelkGames::UI::WinUI> winUI;
  engine::Ref<VelkGames::UI::LoseUI> loseUI;
  engine::Ref<VelkGames::UI::SettingUI> settingUI;
  engine::Ref<engine::Button> settingBtn;
  engine::Ref<VelkGames::UI::PlayerPropsUI> playerPropsUI;
  engine::Ref<engine::Text> coinsText;

  engine::Event<> OnStartGameClicked;
  engine::Event<VelkGames::UI::HookCurrentPropsData&> OnPropsClicked;
  engine::Event<> OnSettingsDataChanged;
  engine::Event<> OnButtonClicked;
  engine::Event<> OnPrivacyPolicyButton;
  engine::Event<> OnWin;
  engine::Event<> OnLose;

  void Fields(engine::FieldVisitor& v) override;

  // The records belong to the profile and settings managers of this scene.
  void Init(VelkGames::PlayerData& data, VelkGames::SettingsData& settingsData);
  void SetPlayerData(VelkGames::PlayerData& data);
  // `levelResult` is the gameplay manager's running record, read when the second is over: a
  // loss raised after a pass on the same record opens the lose screen only. The coins of a
  // won level are written into it.
  void OpenFinishScreen(VelkGames::LevelResult& levelResult, int levelNumber);

  VelkGames::UI::StartUI* GetStartUI() const { return startUI.Get(); }
  VelkGames::UI::GameUI* GetGameUI() const { return gameUI.Get(); }
  VelkGames::UI::WinUI* GetWinUI() const { return winUI.Get(); }
  VelkGames::UI::LoseUI* GetLoseUI() const { return loseUI.Get(); }

 protected:
  void Awake() override;

 private:
  void PlayClicked();
  void SettingsClicked();
  void RelayPrivacyPolicy() { OnPrivacyPolicyButton.Raise(); }
  void RelayButtonClicked() { OnButtonClicked.Raise(); }
  engine::Routine FinishScreen(VelkGames::LevelResult& levelResult, int levelNumber);

  VelkGames::PlayerData* playerData = nullptr;
};
