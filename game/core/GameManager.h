#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "game/core/IGameManager.h"
#include "game/core/LevelData.h"
#include "game/core/RivoManagersContainer.h"
#include "game/level/LevelManager.h"
#include "game/services/analytics/StandardAnalyticsManager.h"

namespace engine {
class AudioSource;
}

// Wires the scene's managers to each other, loads the saved records and the saved level, and
// from then on only reacts to events: play, upgrades, the level's end, continue, settings.
class GameManager : public VelkGames::IGameManager<RivoManagersContainer> {
 public:
  static constexpr const char* kGameScene = "Game";
  static constexpr const char* kLevelPathPrefix = "Levels/Level_";

  int32_t maxLevels = 5;  // the last level; the game goes on at level 1 after it
  engine::Ref<VelkGames::Analytics::StandardAnalyticsManager> analyticsManager;
  engine::Ref<VelkGames::LevelManager> levelManager;

  void Fields(engine::FieldVisitor& v) override;

  void Init() override;
  void LoadGame();
  void ChangeModifType(const VelkGames::UI::HookCurrentPropsData& hookCurrentPropsData);
  void InitSound();
  void OnSettingsDataChanged();

  // "Levels/Level_" and the number in at least two digits.
  static std::string LevelPath(int32_t number);
  VelkGames::LevelData& GetLevelData() { return levelData; }

 private:
  // Start-up needs these references; a scene without one is a clear error, not a crash.
  void CheckScene() const;
  // A clone of the level, or null (logged) when its file cannot be read or asks too much.
  VelkGames::LevelManager* InstantiateLevel(int32_t number);
  // The level after a won one: the game goes on at level 1 after the last.
  int32_t NextLevel(int32_t number) const;
  // Reactions to the events wired at start-up; each is subscribed once per scene load.
  void LevelUpdated(VelkGames::LevelResult& result);
  void PlayerDataUpdated(VelkGames::PlayerData& data, bool save);
  void StartGame();
  void BuyProps(VelkGames::UI::HookCurrentPropsData& props);
  void LevelPassed(VelkGames::LevelResult& result);
  void LevelLosed(VelkGames::LevelResult& result);
  void ChangeHealth(float health);
  void GoFinish();
  void ReloadGame();
  void OpenPrivacyPolicy();
  void SettingsDataChanged();
  void PlayerTookDamage();
  void PlayWin();
  void PlayLose();
  void PlayUIButton();
  void PlayEnemyTakeDamage();
  void StartMusic();
  void PlayIfSoundOn(engine::AudioSource* source, bool restart);
  VelkGames::PlayerData& PlayerData();
  VelkGames::SettingsData& SettingsData();

  // The saved level record of this scene; the level manager reads it through a reference.
  VelkGames::LevelData levelData;
  int32_t playedLevel = 1;  // the number this scene plays; levelData moves on after a win
};
