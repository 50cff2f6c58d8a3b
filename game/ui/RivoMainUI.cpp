/*
 * Joins the screens to the game: clicks come in from the screens and leave as this class's own
 * events, while player data comes in through Init and SetPlayerData. Awake closes the win, lose
 * and game screens and makes the subscriptions. A finished level goes through a delayed routine
 * that opens one of the two end screens and credits the coins of a win.
 */
#include "game/ui/RivoMainUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/FieldVisitor.h"

using VelkGames::LevelResult;
using VelkGames::UI::HookCurrentPropsData;

void RivoMainUI::Fields(engine::FieldVisitor& v) {
  v("startUI", startUI);
  v("gameUI", gameUI);
  v("winUI", winUI);
  v("loseUI", loseUI);
  v("settingUI", settingUI);
  v("settingBtn", settingBtn);
  v("playerPropsUI", playerPropsUI);
  v("coinsText", coinsText);
}

void RivoMainUI::Awake() {
  if (winUI) winUI->Close();
  if (loseUI) loseUI->Close();
  if (gameUI) gameUI->Close();
  if (startUI) startUI->OnPlayClicked.Subscribe<&RivoMainUI::PlayClicked>(this);
  if (settingBtn) settingBtn->onClick.Subscribe<&RivoMainUI::SettingsClicked>(this);
  if (settingUI) {
    settingUI->OnPrivacyPolicyButton.Subscribe<&RivoMainUI::RelayPrivacyPolicy>(this);
    settingUI->OnButtonClicked.Subscribe<&RivoMainUI::RelayButtonClicked>(this);
  }
  if (winUI) winUI->OnButtonClicked.Subscribe<&RivoMainUI::RelayButtonClicked>(this);
}

void RivoMainUI::PlayClicked() {
  OnStartGameClicked.Raise();
  if (startUI) {
    startUI->CloseProbs();
    startUI->Close();
  }
  if (gameUI) gameUI->Open();
  OnButtonClicked.Raise();
}

void RivoMainUI::SettingsClicked() {
  if (settingUI) {
    // The panel keeps this callback after Open returns, so it holds a Ref that is tested on use
    // rather than a bare this.
    settingUI->Open([self = engine::Ref<RivoMainUI>(this)] {
      if (self) self->OnSettingsDataChanged.Raise();
    });
  }
  OnButtonClicked.Raise();
}

void RivoMainUI::Init(VelkGames::PlayerData& data, VelkGames::SettingsData& settingsData) {
  // Kept for FinishScreen, which adds the coins of a win to this record.
  playerData = &data;
  engine::Log::Info("Init");
  if (playerPropsUI) {
    playerPropsUI->Setup(data.hookData, [self = engine::Ref<RivoMainUI>(this)](HookCurrentPropsData& props) {
      if (!self) return;
      self->OnPropsClicked.Raise(props);
      self->OnButtonClicked.Raise();
    });
  }
  if (settingUI) settingUI->Init(settingsData);
}

// Only redraws the panel and the label; the record that a win credits stays the one given to Init.
void RivoMainUI::SetPlayerData(VelkGames::PlayerData& data) {
  if (playerPropsUI) playerPropsUI->UpdateData(data.hookData);
  if (coinsText) coinsText->SetText(std::to_string(data.coins));
}

void RivoMainUI::OpenFinishScreen(LevelResult& levelResult, int levelNumber) {
  StartRoutine(FinishScreen(levelResult, levelNumber));
}

engine::Routine RivoMainUI::FinishScreen(LevelResult& levelResult, int levelNumber) {
  co_await engine::WaitSeconds{kFinishScreenDelay};
  if (levelResult.win) {
    // Must be set before WinUI::Open, which copies the record for its animation; coins written
    // later would not be counted up on the screen.
    levelResult.coins = kWinCoins;
    if (winUI) winUI->Open(levelResult, levelNumber);
    if (playerData) {
      // A balance of 100 becomes 155. Before Init there is no record, and only the level result
      // gets the coins.
      playerData->coins += levelResult.coins;
      playerData->Update(true);
    }
    OnWin.Raise();
  } else {
    if (loseUI) loseUI->Open();
    OnLose.Raise();
  }
}
