#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/data/Asset.h"
#include "game/core/ExtensionsTime.h"
#include "game/core/LevelData.h"
#include "game/core/PlayerData.h"
#include "game/core/SettingsData.h"
#include "game/core/config/RivoGameConfig.h"
#include "game/services/tutorial/TutorialStateData.h"

namespace engine {
class KeyValueStore;
}

// Owns the keys of the saved records and their loading and saving, on the world's
// engine::KeyValueStore. A stored value that cannot be read as its record is logged, kept
// aside under the key followed by kCorruptSuffix, and replaced by the record's defaults.
class RivoDataManager : public engine::Behaviour {
 public:
  static constexpr const char* LevelKey = "LevelKey";
  static constexpr const char* PlayerDataKey = "PlayerData";
  static constexpr const char* SettingsKey = "SettingsKey";
  static constexpr const char* TutorialKey = "TutorialKey";
  static constexpr const char* kTimerPrefix = "DateTime_";
  static constexpr const char* kCorruptSuffix = ".corrupt";

  void Init(engine::Asset<RivoGameConfig> config) { gameConfig = std::move(config); }
  const engine::Asset<RivoGameConfig>& GetGameConfig() const { return gameConfig; }
  void SetGameConfig(engine::Asset<RivoGameConfig> config) { gameConfig = std::move(config); }

  // Loads read the store every time and write nothing (beyond moving an unreadable value aside).
  VelkGames::LevelData GetLevelData();        // number 1 when none is saved
  VelkGames::PlayerData GetPlayerData();      // the configured coins and starting stats when none is saved
  VelkGames::SettingsData GetSettingsData();  // all switches on, a random name, "United States"
  VelkGames::Tutorial::TutorialStateData GetTutorialStateData();  // the first group when none is saved

  void SaveLevel(VelkGames::LevelData& levelData);  // written and flushed to disk
  // Both written and flushed in one transaction: a kill leaves both records or neither.
  void SaveLevelWithPlayerData(VelkGames::LevelData& levelData, VelkGames::PlayerData& playerData);
  void SavePlayerData(VelkGames::PlayerData& playerData);
  void SaveSettingsData(VelkGames::SettingsData& settingsData);
  void SaveTutorialStateData(VelkGames::Tutorial::TutorialStateData& stateData);  // written and flushed to disk

  // Timers keep the UTC wall-clock fields of a moment, to the second.
  void StartTimer(const std::string& key);
  DateTime GetTimer(const std::string& key, DateTime defoultValue);

 private:
  engine::KeyValueStore* Store();
  template <class T>
  bool ReadStored(const std::string& key, T& record);
  void KeepAside(const std::string& key, const std::string& reason);
  // Gives stats the table has but the saved progress lacks their starting state, and saved
  // image paths that are not asset paths the table's images.
  void MendSavedStats(VelkGames::UI::HookData& hookData, const VelkGames::UI::HookUpgrateData& table);

  engine::Asset<RivoGameConfig> gameConfig;
};
