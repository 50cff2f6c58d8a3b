#include "game/core/GameManager.h"

#include <cstdio>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/DataError.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/device/Device.h"
#include "game/level/ArenaManager.h"

using VelkGames::LevelResult;
using VelkGames::UI::HookCurrentPropsData;

namespace {

template <class F>
auto Guarded(GameManager* manager, F call) {
  return [self = engine::Ref<GameManager>(manager), call](auto&&... args) {
    if (self) call(*self, args...);
  };
}

}  // namespace

void GameManager::Fields(engine::FieldVisitor& v) {
  IGameManager::Fields(v);
  v("maxLevels", maxLevels);
  v("analyticsManager", analyticsManager);
  v("levelManager", levelManager);
}

VelkGames::PlayerData& GameManager::PlayerData() { return container->GetPlayerProfileManager()->GetPlayerData(); }
VelkGames::SettingsData& GameManager::SettingsData() { return container->GetSettingsManager()->GetSettingsData(); }

std::string GameManager::LevelPath(int32_t number) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", static_cast<int>(number));
  return kLevelPathPrefix + std::string(digits);
}

void GameManager::CheckScene() const {
  std::string missing;
  auto need = [&missing](bool present, const char* name) {
    if (!present) missing += missing.empty() ? name : std::string(", ") + name;
  };
  need(static_cast<bool>(container), "container");
  if (container) {
    const RivoManagersContainer& c = *container;
    need(static_cast<bool>(c.GetConfig()), "container.config");
    need(c.GetDataManager(), "container.dataManager");
    need(c.GetPlayerProfileManager(), "container.playerProfileManager");
    need(c.GetGamePlayManager(), "container.gamePlayManager");
    need(c.GetSettingsManager(), "container.settingsManager");
    need(c.GetAudioManager(), "container.audioManager");
    need(c.GetMainUI(), "container.mainUI");
    if (const RivoMainUI* hub = c.GetMainUI()) {
      need(hub->GetStartUI(), "mainUI.startUI");
      need(hub->GetGameUI(), "mainUI.gameUI");
      need(hub->GetWinUI(), "mainUI.winUI");
      need(hub->GetLoseUI(), "mainUI.loseUI");
    }
  }
  if (missing.empty()) return;
  std::string message = "GameManager: the scene leaves unset: " + missing;
  engine::Log::Error(message);
  throw engine::DataError(message);
}

void GameManager::Init() {
  CheckScene();
  RivoManagersContainer& c = *container;
  RivoDataManager& dataManager = *c.GetDataManager();
  RivoGamePlayManager& gamePlay = *c.GetGamePlayManager();
  RivoMainUI& mainUI = *c.GetMainUI();

  if (analyticsManager) analyticsManager->Init();
  dataManager.SetGameConfig(c.GetConfig());
  c.GetPlayerProfileManager()->Init(dataManager);
  gamePlay.OnLevelUpdated.Subscribe(Guarded(this, [](GameManager& self, LevelResult& result) {
    self.container->GetMainUI()->GetGameUI()->CheckCounter(result);
  }));
  VelkGames::PlayerData& playerData = PlayerData();
  mainUI.SetPlayerData(playerData);
  playerData.OnPlayerDataUpdated.Subscribe(Guarded(this, [](GameManager& self, VelkGames::PlayerData& data, bool save) {
    self.container->GetMainUI()->SetPlayerData(data);
    if (save) self.container->GetDataManager()->SavePlayerData(data);
  }));
  c.GetSettingsManager()->Init(dataManager);
  mainUI.Init(playerData, SettingsData());
  mainUI.OnStartGameClicked.Subscribe(Guarded(this, [](GameManager& self) { self.StartGame(); }));
  mainUI.OnPropsClicked.Subscribe(
      Guarded(this, [](GameManager& self, HookCurrentPropsData& props) { self.BuyProps(props); }));
  gamePlay.OnLevelPassed.Subscribe(Guarded(this, [](GameManager& self, LevelResult& result) { self.LevelPassed(result); }));
  gamePlay.OnLevelLosed.Subscribe(Guarded(this, [](GameManager& self, LevelResult& result) { self.LevelLosed(result); }));
  LoadGame();
  mainUI.GetWinUI()->OnContinueClicked.Subscribe(Guarded(this, [](GameManager& self) { self.GetWorld().LoadScene(kGameScene); }));
  mainUI.GetLoseUI()->OnContinueClicked.Subscribe(Guarded(this, [](GameManager& self) { self.GetWorld().LoadScene(kGameScene); }));
  mainUI.OnPrivacyPolicyButton.Subscribe(Guarded(this, [](GameManager& self) { self.OpenPrivacyPolicy(); }));
  mainUI.OnSettingsDataChanged.Subscribe(Guarded(this, [](GameManager& self) {
    self.OnSettingsDataChanged();
    self.container->GetDataManager()->SaveSettingsData(self.SettingsData());
  }));
  StartMusic();
  InitSound();
}

VelkGames::LevelManager* GameManager::InstantiateLevel(int32_t number) {
  auto* resources = GetWorld().GetSystem<engine::Resources>();
  if (!resources) return nullptr;
  engine::Ref<engine::GameObject> level = resources->Load(LevelPath(number));
  if (!level || !level->GetComponent<VelkGames::LevelManager>()) return nullptr;
  engine::GameObject* clone = engine::Instantiate(GetWorld(), *level);
  if (!clone) return nullptr;
  return clone->GetComponent<VelkGames::LevelManager>();
}

void GameManager::LoadGame() {
  levelData = container->GetDataManager()->GetLevelData();
  if (levelManager) GetWorld().Destroy(levelManager->GetGameObject());
  engine::Log::Info("level number ", levelData.number);
  VelkGames::LevelManager* loaded = InstantiateLevel(levelData.number);
  if (!loaded && levelData.number != 1) {
    engine::Log::Error(LevelPath(levelData.number), ": no level object for the saved level ", levelData.number,
                       "; loading level 1 instead");
    levelData.number = 1;
    loaded = InstantiateLevel(1);
  }
  if (!loaded) {
    std::string message = LevelPath(1) + ": the first level cannot be loaded; the game cannot start";
    engine::Log::Error(message);
    throw engine::DataError(message);
  }
  levelManager = loaded;
  loaded->SetLevelData(levelData);

  RivoManagersContainer& c = *container;
  VelkGames::PlayerData& playerData = PlayerData();
  c.GetGamePlayManager()->Init(*loaded, playerData);
  VelkGames::UI::GameUI& gameUI = *c.GetMainUI()->GetGameUI();
  gameUI.SetHealthBar(playerData.hookData.GetCurrentProps("Health").value);
  c.GetGamePlayManager()->OnChangeHealth.Subscribe(Guarded(this, [](GameManager& self, float health) {
    self.container->GetMainUI()->GetGameUI()->UpdateHealthBar(health);
  }));
  gameUI.OnGoFinish.Subscribe(Guarded(this, [](GameManager& self) { self.GoFinish(); }));
  c.GetMainUI()->GetStartUI()->SetLevelNumber(levelData);
  if (analyticsManager) {
    analyticsManager->GetParams().levelNumber = levelData.number;
    analyticsManager->OnLevelStart();
  }
}

void GameManager::GoFinish() {
  if (!levelManager) return;
  VelkGames::Runner::ArenaManager* arena = levelManager->GetArena();
  if (!arena) return;
  arena->ActivateFinish();
  auto* finish = arena->GetFinishManager();
  VelkGames::UI::FounderUI* founder = container->GetMainUI()->GetGameUI()->GetFounderUI();
  if (finish && founder) founder->AddTargetFinish(finish->GetTransform());
}

void GameManager::StartGame() {
  RivoGamePlayManager& gamePlay = *container->GetGamePlayManager();
  gamePlay.StartRun();
  gamePlay.onStart = true;
  if (levelManager && levelManager->GetArena()) levelManager->GetArena()->StartLevel();
}

void GameManager::BuyProps(HookCurrentPropsData& props) {
  VelkGames::PlayerData& playerData = PlayerData();
  if (props.IsLast) return;
  if (props.cost > static_cast<float>(playerData.coins)) return;
  playerData.coins -= static_cast<int32_t>(props.cost);
  const auto& table = container->GetConfig()->GetPlayerConfig().GetHookUpgrateData().GetCurrentProps(props.name);
  playerData.hookData.UpdateProps(props.name, table);
  ChangeModifType(props);
  container->GetMainUI()->SetPlayerData(playerData);
  playerData.Update(true);
}

void GameManager::ChangeModifType(const HookCurrentPropsData& props) {
  engine::Log::Info("modifPropType ", props.name, "  ", props.value);
  VelkGames::PlayerData& playerData = PlayerData();
  container->GetGamePlayManager()->UpdatePlayerData(playerData);
  container->GetMainUI()->GetGameUI()->SetHealthBar(playerData.hookData.GetCurrentProps("Health").value);
  container->GetDataManager()->SaveLevel(levelData);
}

void GameManager::LevelPassed(LevelResult& result) {
  int32_t old = levelData.number;
  levelData.number = old + 1 > maxLevels ? 1 : old + 1;
  container->GetDataManager()->SaveLevel(levelData);
  RivoMainUI& mainUI = *container->GetMainUI();
  mainUI.GetGameUI()->Close();
  mainUI.OpenFinishScreen(result, old);
  if (analyticsManager) {
    analyticsManager->GetParams().coins = PlayerData().coins;
    analyticsManager->GetParams().levelNumber = levelData.number;
    analyticsManager->OnLevelFinish(true);
  }
}

void GameManager::LevelLosed(LevelResult& result) {
  RivoMainUI& mainUI = *container->GetMainUI();
  mainUI.GetGameUI()->Close();
  container->GetDataManager()->SaveLevel(levelData);
  mainUI.OpenFinishScreen(result, levelData.number);
  if (analyticsManager) {
    analyticsManager->GetParams().coins = PlayerData().coins;
    analyticsManager->GetParams().levelNumber = levelData.number;
    analyticsManager->OnLevelFinish(false);
  }
}

void GameManager::OpenPrivacyPolicy() {
  const std::string& address = container->GetConfig()->GetSettingsConfig().GetPrivacyPolicyURL();
  auto* device = GetWorld().GetSystem<engine::Device>();
  // The device opens http and https addresses only, and never through a shell.
  if (!device || !device->OpenUrl(address)) engine::Log::Warning("privacy policy address not opened: '", address, "'");
}

void GameManager::StartMusic() {
  engine::AudioSource* music = container->GetAudioManager()->GetBackMusic();
  if (!music) return;
  bool wasPlaying = music->IsPlaying();
  music->SetLoop(true);
  if (SettingsData().musicIsOn && !wasPlaying) music->Play();
}

void GameManager::OnSettingsDataChanged() {
  engine::AudioSource* music = container->GetAudioManager()->GetBackMusic();
  if (!music) return;
  bool musicIsOn = SettingsData().musicIsOn;
  if (musicIsOn && !music->IsPlaying()) music->Play();
  if (!musicIsOn && music->IsPlaying()) music->Stop();
}

void GameManager::PlayIfSoundOn(engine::AudioSource* source, bool restart) {
  if (!source || !SettingsData().soundIsOn) return;
  if (restart || !source->IsPlaying()) source->Play();
}

void GameManager::InitSound() {
  RivoGamePlayManager& gamePlay = *container->GetGamePlayManager();
  RivoMainUI& mainUI = *container->GetMainUI();
  gamePlay.OnTakeDamage.Subscribe(Guarded(this, [](GameManager& self) {
    if (self.SettingsData().vibrationIsOn) {
      if (auto* device = self.GetWorld().GetSystem<engine::Device>()) {
        device->Vibrate(self.container->GetConfig()->VibrateConfig().defaultClicks);
      }
    }
    self.PlayIfSoundOn(self.container->GetAudioManager()->GetTakeDamage(), false);
  }));
  mainUI.OnWin.Subscribe(Guarded(this, [](GameManager& self) {
    self.PlayIfSoundOn(self.container->GetAudioManager()->GetWin(), true);
  }));
  mainUI.OnLose.Subscribe(Guarded(this, [](GameManager& self) {
    self.PlayIfSoundOn(self.container->GetAudioManager()->GetLose(), true);
  }));
  mainUI.OnButtonClicked.Subscribe(Guarded(this, [](GameManager& self) {
    self.PlayIfSoundOn(self.container->GetAudioManager()->GetUIButton(), true);
  }));
  gamePlay.OnEnemyTakeDamage.Subscribe(Guarded(this, [](GameManager& self) {
    self.PlayIfSoundOn(self.container->GetAudioManager()->GetEnemyTakeDamage(), false);
  }));
}
