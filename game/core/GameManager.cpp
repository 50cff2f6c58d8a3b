/*
 * Runs the game scene from start-up to the finish screen and connects the managers, the interface
 * and the saved data. Init checks the scene, starts the managers, subscribes to their events and
 * loads the saved level; from then on the work is done in event handlers. A win or a loss saves
 * the level number together with the player data before the finish screen opens, and its continue
 * button reloads the scene. The handlers reach their managers through `container` without null
 * checks and rely on CheckScene having passed.
 */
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
#include "game/characters/HookPurchase.h"
#include "game/level/ArenaManager.h"

using VelkGames::LevelResult;
using VelkGames::UI::HookCurrentPropsData;

void GameManager::Fields(engine::FieldVisitor& v) {
  // The override replaces the base visitor, so the inherited fields are visited only through this
  // call.
  IGameManager::Fields(v);
  v("maxLevels", maxLevels);
  v("analyticsManager", analyticsManager);
  v("levelManager", levelManager);
}

// Inside this class `PlayerData` and `SettingsData` name these methods, so the types need their
// namespace in front.
VelkGames::PlayerData& GameManager::PlayerData() { return container->GetPlayerProfileManager()->GetPlayerData(); }
VelkGames::SettingsData& GameManager::SettingsData() { return container->GetSettingsManager()->GetSettingsData(); }

// Pads to at least two digits and never cuts: 7 gives 07, 12 gives 12 and 123 gives 123. The
// buffer has room for any 32-bit number with its sign.
std::string GameManager::LevelPath(int32_t number) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", static_cast<int>(number));
  return kLevelPathPrefix + std::string(digits);
}

// Gathers all unset references before it throws, so one start reports them together, for example
// "container.config, mainUI.winUI". Parts below an unset container or main UI are not looked at.
// Analytics, the background music and the finish pointer are not checked here; their users test
// for null.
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
  // Must come first: the references below are made by dereferencing what it checks.
  CheckScene();
  RivoManagersContainer& c = *container;
  RivoDataManager& dataManager = *c.GetDataManager();
  RivoGamePlayManager& gamePlay = *c.GetGamePlayManager();
  RivoMainUI& mainUI = *c.GetMainUI();

  // Analytics starts ahead of LoadGame, which already reports the level start.
  if (analyticsManager) analyticsManager->Init();
  dataManager.SetGameConfig(c.GetConfig());
  // The profile manager is initialised before PlayerData() is first asked for, and the settings
  // manager before SettingsData() goes to the main UI.
  c.GetPlayerProfileManager()->Init(dataManager);
  gamePlay.OnLevelUpdated.Subscribe<&GameManager::LevelUpdated>(this);
  VelkGames::PlayerData& playerData = PlayerData();
  mainUI.SetPlayerData(playerData);
  playerData.OnPlayerDataUpdated.Subscribe<&GameManager::PlayerDataUpdated>(this);
  c.GetSettingsManager()->Init(dataManager);
  mainUI.Init(playerData, SettingsData());
  mainUI.OnStartGameClicked.Subscribe<&GameManager::StartGame>(this);
  mainUI.OnPropsClicked.Subscribe<&GameManager::BuyProps>(this);
  gamePlay.OnLevelPassed.Subscribe<&GameManager::LevelPassed>(this);
  gamePlay.OnLevelLosed.Subscribe<&GameManager::LevelLosed>(this);
  // Throws when no level can be loaded, and then the subscriptions and sound set-up below do not
  // happen.
  LoadGame();
  mainUI.GetWinUI()->OnContinueClicked.Subscribe<&GameManager::ReloadGame>(this);
  mainUI.GetLoseUI()->OnContinueClicked.Subscribe<&GameManager::ReloadGame>(this);
  mainUI.OnPrivacyPolicyButton.Subscribe<&GameManager::OpenPrivacyPolicy>(this);
  mainUI.OnSettingsDataChanged.Subscribe<&GameManager::SettingsDataChanged>(this);
  StartMusic();
  InitSound();
}

// Returns null for each kind of failure, so LoadGame can move on to another number: no resource
// system, no such object, no LevelManager on it, a failed clone or a wrong enemy count.
VelkGames::LevelManager* GameManager::InstantiateLevel(int32_t number) {
  auto* resources = GetWorld().GetSystem<engine::Resources>();
  if (!resources) return nullptr;
  engine::Ref<engine::GameObject> level = resources->Load(LevelPath(number));
  if (!level || !level->GetComponent<VelkGames::LevelManager>()) return nullptr;
  engine::GameObject* clone = engine::Instantiate(GetWorld(), *level);
  if (!clone) return nullptr;
  auto* loaded = clone->GetComponent<VelkGames::LevelManager>();
  if (std::string error = loaded->CheckEnemyCount(); !error.empty()) {
    engine::Log::Error(LevelPath(number), ".json: ", error);
    // Removed at once, so a rejected level is not still in the world when the next one is created.
    GetWorld().DestroyImmediate(*clone);
    return nullptr;
  }
  return loaded;
}

// Wraps to 1 after the last level: with maxLevels at 30, 29 gives 30 and 30 gives 1. A number
// beyond the limit, such as 40, also gives 1.
int32_t GameManager::NextLevel(int32_t number) const { return number + 1 > maxLevels ? 1 : number + 1; }

void GameManager::LoadGame() {
  levelData = container->GetDataManager()->GetLevelData();
  // Clears away the level the scene already refers to before its replacement is created.
  if (levelManager) GetWorld().Destroy(levelManager->GetGameObject());
  engine::Log::Info("level number ", levelData.number);
  // A level that cannot be loaded is passed over as if won, so the saved number never goes
  // back; the first level, where the game starts and goes on after the last, must load.
  int32_t number = levelData.number;
  VelkGames::LevelManager* loaded = InstantiateLevel(number);
  // The wrap in NextLevel leads the search to 1, where it ends. With maxLevels at 30 and a saved
  // 29, it tries 29, 30 and then 1.
  while (!loaded && number != 1) {
    number = NextLevel(number);
    loaded = InstantiateLevel(number);
  }
  if (!loaded) {
    std::string message = LevelPath(1) + ": the first level cannot be loaded; the game cannot start";
    engine::Log::Error(message);
    throw engine::DataError(message);
  }
  if (number != levelData.number) {
    engine::Log::Error(LevelPath(levelData.number), ": no level object for the saved level ", levelData.number,
                       "; playing level ", number, ", the next one that loads");
    // Changes the record in memory only; the new number reaches the save with the next purchase,
    // win or loss.
    levelData.number = number;
  }
  levelManager = loaded;
  // Kept apart from levelData.number, which LevelPassed moves on while this level is still the one
  // being played; LevelLosed needs the old number.
  playedLevel = levelData.number;
  loaded->SetLevelData(levelData);

  RivoManagersContainer& c = *container;
  VelkGames::PlayerData& playerData = PlayerData();
  c.GetGamePlayManager()->Init(*loaded, playerData);
  VelkGames::UI::GameUI& gameUI = *c.GetMainUI()->GetGameUI();
  // The bar is set up with the health stat from the player data; live changes arrive later through
  // ChangeHealth.
  gameUI.SetHealthBar(playerData.hookData.GetCurrentProps("Health").value);
  c.GetGamePlayManager()->OnChangeHealth.Subscribe<&GameManager::ChangeHealth>(this);
  gameUI.OnGoFinish.Subscribe<&GameManager::GoFinish>(this);
  c.GetMainUI()->GetStartUI()->SetLevelNumber(levelData);
  if (analyticsManager) {
    analyticsManager->GetParams().levelNumber = levelData.number;
    analyticsManager->OnLevelStart();
  }
}

void GameManager::LevelUpdated(LevelResult& result) { container->GetMainUI()->GetGameUI()->CheckCounter(result); }

// The interface is refreshed on each update, but the data is written only when the sender asks for
// it.
void GameManager::PlayerDataUpdated(VelkGames::PlayerData& data, bool save) {
  container->GetMainUI()->SetPlayerData(data);
  if (save) container->GetDataManager()->SavePlayerData(data);
}

void GameManager::ChangeHealth(float health) { container->GetMainUI()->GetGameUI()->UpdateHealthBar(health); }

// Passes no level number along, so the outcome has to be saved beforehand; LevelPassed and
// LevelLosed do that before they open the finish screen.
void GameManager::ReloadGame() { GetWorld().LoadScene(kGameScene); }

void GameManager::SettingsDataChanged() {
  OnSettingsDataChanged();
  container->GetDataManager()->SaveSettingsData(SettingsData());
}

// The finish is activated even when there is no pointer to show it; the pointer gets its target
// only when both it and the finish manager exist.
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
  const auto& table = container->GetConfig()->GetPlayerConfig().GetHookUpgrateData();
  // A refused purchase ends here, with no refresh and no save.
  if (!VelkGames::UI::HookPurchase::TryBuy(playerData, props, table)) return;
  ChangeModifType(props);
  container->GetMainUI()->SetPlayerData(playerData);
  playerData.Update(true);
}

// Brings a bought stat into the loaded level: the gameplay manager takes the new stats and the
// health bar is set up again with the possibly higher health.
void GameManager::ChangeModifType(const HookCurrentPropsData& props) {
  engine::Log::Info("modifPropType ", props.name, "  ", props.value);
  VelkGames::PlayerData& playerData = PlayerData();
  container->GetGamePlayManager()->UpdatePlayerData(playerData);
  container->GetMainUI()->GetGameUI()->SetHealthBar(playerData.hookData.GetCurrentProps("Health").value);
  container->GetDataManager()->SaveLevel(levelData);
}

void GameManager::LevelPassed(LevelResult& result) {
  int32_t old = levelData.number;
  levelData.number = NextLevel(old);
  // The hub credits the coins a second from now; the saved advance carries them already, so
  // no kill can leave the level ahead of its coins.
  VelkGames::PlayerData credited = PlayerData();
  // Added to a local copy, so the live coins do not change here. With 120 coins, the save holds
  // 120 plus kWinCoins while the live record still says 120.
  credited.coins += RivoMainUI::kWinCoins;
  container->GetDataManager()->SaveLevelWithPlayerData(levelData, credited);
  RivoMainUI& mainUI = *container->GetMainUI();
  mainUI.GetGameUI()->Close();
  // Gets the number of the level just won, since levelData already holds the next one.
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
  // A loss right after a pass (the hero died inside the finish) ends the attempt lost: the
  // level stays and the advance saved with its coins is taken back together.
  levelData.number = playedLevel;
  // Saves the live player data, without the win coins unless the hub has credited them by now. If
  // level 7 was passed and then lost, the saved 8 goes back to 7; after a plain loss the number is
  // the same as before.
  container->GetDataManager()->SaveLevelWithPlayerData(levelData, PlayerData());
  mainUI.OpenFinishScreen(result, levelData.number);
  if (analyticsManager) {
    analyticsManager->GetParams().coins = PlayerData().coins;
    analyticsManager->GetParams().levelNumber = levelData.number;
    analyticsManager->OnLevelFinish(false);
  }
}

// With no device system, or when the device refuses the address, the game goes on with only a
// warning in the log.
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
  // Set even when music is switched off, so that music turned on later in the settings loops as
  // well.
  music->SetLoop(true);
  if (SettingsData().musicIsOn && !wasPlaying) music->Play();
}

// Acts only when the setting and the player disagree, so changing another setting, such as
// vibration, neither restarts nor interrupts the music.
void GameManager::OnSettingsDataChanged() {
  engine::AudioSource* music = container->GetAudioManager()->GetBackMusic();
  if (!music) return;
  bool musicIsOn = SettingsData().musicIsOn;
  if (musicIsOn && !music->IsPlaying()) music->Play();
  if (!musicIsOn && music->IsPlaying()) music->Stop();
}

// With `restart` false, a sound that is still playing is left to finish and the new request is
// dropped.
void GameManager::PlayIfSoundOn(engine::AudioSource* source, bool restart) {
  if (!source || !SettingsData().soundIsOn) return;
  if (restart || !source->IsPlaying()) source->Play();
}

// The handlers read the sound setting each time they run, so switching sound on or off needs no
// new subscriptions.
void GameManager::InitSound() {
  RivoGamePlayManager& gamePlay = *container->GetGamePlayManager();
  RivoMainUI& mainUI = *container->GetMainUI();
  gamePlay.OnTakeDamage.Subscribe<&GameManager::PlayerTookDamage>(this);
  mainUI.OnWin.Subscribe<&GameManager::PlayWin>(this);
  mainUI.OnLose.Subscribe<&GameManager::PlayLose>(this);
  mainUI.OnButtonClicked.Subscribe<&GameManager::PlayUIButton>(this);
  gamePlay.OnEnemyTakeDamage.Subscribe<&GameManager::PlayEnemyTakeDamage>(this);
}

void GameManager::PlayerTookDamage() {
  // Vibration and sound have separate settings, so a hit can be felt with the sound off.
  if (SettingsData().vibrationIsOn) {
    if (auto* device = GetWorld().GetSystem<engine::Device>()) {
      device->Vibrate(container->GetConfig()->VibrateConfig().defaultClicks);
    }
  }
  PlayIfSoundOn(container->GetAudioManager()->GetTakeDamage(), false);
}

// Win, lose and button sounds start afresh each time. The two damage sounds can be requested in
// quick succession, so they do not cut themselves off.
void GameManager::PlayWin() { PlayIfSoundOn(container->GetAudioManager()->GetWin(), true); }
void GameManager::PlayLose() { PlayIfSoundOn(container->GetAudioManager()->GetLose(), true); }
void GameManager::PlayUIButton() { PlayIfSoundOn(container->GetAudioManager()->GetUIButton(), true); }
void GameManager::PlayEnemyTakeDamage() { PlayIfSoundOn(container->GetAudioManager()->GetEnemyTakeDamage(), false); }
