/*
 * Keeps game records as JSON text in the key-value store. Loads go through ReadStored, which hands
 * over a record only after a complete parse; otherwise the getter supplies defaults. The player
 * record gets a further pass, MendSavedStats, that fits it to the configured stat table, so the
 * configuration must be set before GetPlayerData is called. Saves replace the whole value under a
 * key; some also flush the store, the others only set the value.
 */
#include "game/core/RivoDataManager.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/AssetPath.h"
#include "engine/data/FieldVisitor.h"
#include "engine/storage/KeyValueStore.h"

using VelkGames::LevelData;
using VelkGames::PlayerData;
using VelkGames::SettingsData;

namespace {
// Throws std::invalid_argument when a name is saved twice.
bool HasStat(VelkGames::UI::HookData& hookData, const std::string& name) {
  // A stat counts only when both its current and its next record exist. The lookups report a
  // missing one with std::out_of_range, so their results are not needed.
  try {
    hookData.GetCurrentProps(name);
    hookData.GetNextProps(name);
    return true;
  } catch (const std::out_of_range&) {
    return false;
  }
}

// The panel loads these paths; a saved value must not lead it outside the assets.
void MendImages(VelkGames::UI::HookCurrentPropsData& record, const VelkGames::UI::HookPropData& stat) {
  // The pairs hold pointers so that the assignment below changes the saved record itself.
  for (auto [saved, configured] : {std::pair{&record.icon, &stat.icon}, std::pair{&record.back, &stat.back}}) {
    // An empty path is kept as it is, not replaced by the configured one.
    if (saved->empty() || engine::IsAssetPath(*saved)) continue;
    engine::Log::Warning("saved image '", *saved, "' of stat '", stat.name, "' is not an asset path; using '",
                         *configured, "'");
    *saved = *configured;
  }
}
}  // namespace

engine::KeyValueStore* RivoDataManager::Store() {
  engine::KeyValueStore* store = GetWorld().GetSystem<engine::KeyValueStore>();
  if (!store) engine::Log::Error("RivoDataManager: the world has no key-value store; nothing is loaded or saved");
  return store;
}

// False covers a missing store, an absent key and unreadable text alike; in each case the caller's
// record is untouched.
template <class T>
bool RivoDataManager::ReadStored(const std::string& key, T& record) {
  engine::KeyValueStore* store = Store();
  if (!store || !store->HasKey(key)) return false;
  // Parsing into a local keeps a failure halfway from leaving the caller with a half-filled
  // record.
  T read;
  try {
    engine::FromJsonText(store->GetString(key), read);
  } catch (const std::exception& error) {
    KeepAside(key, error.what());
    return false;
  }
  record = std::move(read);
  return true;
}

void RivoDataManager::KeepAside(const std::string& key, const std::string& reason) {
  // Not tested for null: each caller has just read this key through the same store.
  engine::KeyValueStore* store = Store();
  std::string aside = key + kCorruptSuffix;
  engine::Log::Error("saved value '", key, "' cannot be read (", reason, "); kept aside as '", aside,
                     "', defaults used");
  // The copy comes before the delete, which would otherwise lose the text. "LevelKey" goes to
  // "LevelKey.corrupt", over any earlier copy there.
  store->SetString(aside, store->GetString(key));
  store->DeleteKey(key);
}

LevelData RivoDataManager::GetLevelData() {
  LevelData level;
  // A new LevelData has number 0, while levels count from 1.
  if (!ReadStored(LevelKey, level)) level.number = 1;
  return level;
}

PlayerData RivoDataManager::GetPlayerData() {
  // Both the mending and the defaults below need the configuration, so there is no result without
  // it.
  if (!gameConfig) throw engine::DataError("RivoDataManager: no game configuration was given");
  const RivoPlayerConfig& config = gameConfig->GetPlayerConfig();
  PlayerData player;
  if (ReadStored(PlayerDataKey, player)) {
    try {
      MendSavedStats(player.hookData, config.GetHookUpgrateData());
      return player;
    } catch (const std::invalid_argument& error) {  // a stat saved twice
      // The text parsed but the record is unusable; control falls through to the fresh one below.
      KeepAside(PlayerDataKey, error.what());
    }
  }
  PlayerData fresh;
  fresh.coins = config.GetCoins();
  fresh.keys = 0;
  fresh.hookData = config.GetStartHookData();
  return fresh;
}

void RivoDataManager::MendSavedStats(VelkGames::UI::HookData& hookData, const VelkGames::UI::HookUpgrateData& table) {
  auto named = [](const std::string& name) {
    return [&name](const VelkGames::UI::HookCurrentPropsData& record) { return record.name == name; };
  };
  // The loop follows the table, so saved stats that the table does not have stay in the record
  // unchanged.
  for (const VelkGames::UI::HookPropData& stat : table.datas) {
    if (HasStat(hookData, stat.name)) {
      MendImages(hookData.GetCurrentProps(stat.name), stat);
      MendImages(hookData.GetNextProps(stat.name), stat);
      continue;
    }
    engine::Log::Warning("saved progress has no stat '", stat.name, "'; it starts at its first level");
    // One half may still be there, such as a current record with no next one. Without this the
    // push below would store that name twice, which makes HasStat throw on the next load.
    std::erase_if(hookData.currentPropsData, named(stat.name));
    std::erase_if(hookData.nextPropsData, named(stat.name));
    VelkGames::UI::HookData start;
    // A scratch record built from this stat alone, so front() is its starting entry in both lists.
    start.SetupStartProps({stat});
    hookData.currentPropsData.push_back(start.currentPropsData.front());
    hookData.nextPropsData.push_back(start.nextPropsData.front());
  }
}

SettingsData RivoDataManager::GetSettingsData() {
  SettingsData settings;
  if (ReadStored(SettingsKey, settings)) return settings;
  // The struct itself starts with the switches off, so they are turned on here.
  settings.vibrationIsOn = true;
  settings.soundIsOn = true;
  settings.musicIsOn = true;
  // Gives a name such as "Player12345". Nothing is saved here, so another load before a save can
  // draw a different one.
  settings.nikname = "Player" + std::to_string(GetWorld().GetRandom().Range(10000, 19999));
  settings.countryName = "United States";
  return settings;
}

VelkGames::Tutorial::TutorialStateData RivoDataManager::GetTutorialStateData() {
  VelkGames::Tutorial::TutorialStateData stateData;
  // The result can be ignored: when nothing is read, stateData keeps its initial values.
  ReadStored(TutorialKey, stateData);
  return stateData;
}

void RivoDataManager::SaveTutorialStateData(VelkGames::Tutorial::TutorialStateData& stateData) {
  engine::KeyValueStore* store = Store();
  if (!store) return;
  store->SetString(TutorialKey, engine::ToJsonText(stateData));
  store->Save();
}

void RivoDataManager::SaveLevel(LevelData& levelData) {
  engine::KeyValueStore* store = Store();
  if (!store) return;
  store->SetString(LevelKey, engine::ToJsonText(levelData));
  store->Save();
}

void RivoDataManager::SaveLevelWithPlayerData(LevelData& levelData, PlayerData& playerData) {
  engine::KeyValueStore* store = Store();
  if (!store) return;
  store->SetString(LevelKey, engine::ToJsonText(levelData));
  store->SetString(PlayerDataKey, engine::ToJsonText(playerData));
  // Flushing only after both writes keeps a new level from being stored with the old player
  // record.
  store->Save();
}

void RivoDataManager::SavePlayerData(PlayerData& playerData) {
  // No flush here, unlike SaveLevel.
  if (engine::KeyValueStore* store = Store()) store->SetString(PlayerDataKey, engine::ToJsonText(playerData));
}

void RivoDataManager::SaveSettingsData(SettingsData& settingsData) {
  if (engine::KeyValueStore* store = Store()) store->SetString(SettingsKey, engine::ToJsonText(settingsData));
}

void RivoDataManager::StartTimer(const std::string& key) {
  engine::KeyValueStore* store = Store();
  if (!store) return;
  // The UTC fields, read back as wall-clock fields with no zone.
  auto now = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
  // The record has no field below seconds, so the milliseconds are not kept.
  TimeSpanDataDay fields = ExtensionsTime::ToTimeSpanData(DateTime(now.time_since_epoch()));
  store->SetString(kTimerPrefix + key, engine::ToJsonText(fields));
}

DateTime RivoDataManager::GetTimer(const std::string& key, DateTime defoultValue) {
  std::string storedKey = kTimerPrefix + key;
  TimeSpanDataDay fields;
  if (!ReadStored(storedKey, fields)) return defoultValue;
  try {
    // Fields that parse may still not form a date; they are then set aside like unreadable text
    // and the caller's default is used.
    return ExtensionsTime::ToDateTime(fields);
  } catch (const std::invalid_argument& error) {
    KeepAside(storedKey, error.what());
    return defoultValue;
  }
}
