/*
 * Saves and loads the level, player, settings and timer records through a key-value store in a
 * temporary folder. The fixture builds a world with its store and managers, and OpenWorld replaces
 * all of it on the same folder to act as the next launch. The tests cover defaults, durability,
 * unreadable text and progress that no longer fits the stat table. Expected defaults come from the
 * fixture's own configuration, 75 coins and three stats, not from the shipped assets.
 */
#include "game/core/RivoDataManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/FieldVisitor.h"
#include "engine/storage/KeyValueStore.h"
#include "game/characters/StatTables.h"
#include "game/core/RivoPlayerProfileManager.h"
#include "game/core/RivoSettingsManager.h"
#include "support/TempFolder.h"

using VelkGames::LevelData;
using VelkGames::PlayerData;
using VelkGames::SettingsData;

namespace {
class RivoDataManagerTest : public testing::Test {
 protected:
  void SetUp() override { OpenWorld(); }
  void TearDown() override { world.reset(); }

  // A fresh world on the same data folder, as a new launch would see it.
  void OpenWorld(uint64_t seed = 1) {
    // The old world goes first, and its store with it, before the same folder is opened again. The
    // raw pointers into it dangle from here until they are set again below, so a test must not
    // keep its own copies across this call.
    world.reset();
    world = std::make_unique<engine::World>(seed);
    store = &world->AddSystem(engine::KeyValueStore::Open(folder));
    auto config = std::make_shared<RivoGameConfig>();
    auto player = std::make_shared<RivoPlayerConfig>();
    player->coins = 75;
    player->hookUpgrateData = rivo_test::MakeStatTable();
    config->playerConfig = engine::Asset<RivoPlayerConfig>("Config/TestPlayer", player);
    auto& managers = world->CreateGameObject("Managers");
    data = &managers.AddComponent<RivoDataManager>();
    data->Init(engine::Asset<RivoGameConfig>("Config/TestGame", config));
    profile = &managers.AddComponent<RivoPlayerProfileManager>();
    settings = &managers.AddComponent<RivoSettingsManager>();
  }

  engine::testing::TempFolder temp;
  // Initialised from temp, so it must stay declared after it.
  std::filesystem::path folder = temp.Path();
  std::unique_ptr<engine::World> world;
  engine::KeyValueStore* store = nullptr;
  RivoDataManager* data = nullptr;
  RivoPlayerProfileManager* profile = nullptr;
  RivoSettingsManager* settings = nullptr;
};
}  // namespace

TEST_F(RivoDataManagerTest, FirstLaunchGivesDefaultsAndWritesNothing) {
  EXPECT_EQ(data->GetLevelData().number, 1);

  profile->Init(*data);
  PlayerData& player = profile->GetPlayerData();
  EXPECT_EQ(player.coins, 75);
  EXPECT_EQ(player.keys, 0);
  auto start = rivo_test::MakeStatTable().GetStartHook();
  EXPECT_EQ(engine::ToJsonText(player.hookData), engine::ToJsonText(start));
  player.Update(true);  // nobody listens: nothing is saved

  settings->Init(*data);
  SettingsData& chosen = settings->GetSettingsData();
  EXPECT_TRUE(chosen.vibrationIsOn && chosen.soundIsOn && chosen.musicIsOn);
  EXPECT_EQ(chosen.countryName, "United States");
  // The default nickname carries a random number, so several seeds are tried; the range must hold
  // for each of them.
  for (uint64_t seed : {1u, 2u, 3u, 99u}) {
    OpenWorld(seed);
    std::string name = data->GetSettingsData().nikname;
    // rfind at position 0 is a prefix test. It must hold before substr(6) skips the six letters of
    // "Player" and stoi reads the rest.
    ASSERT_EQ(name.rfind("Player", 0), 0u) << name;
    int number = std::stoi(name.substr(6));
    EXPECT_GE(number, 10000);
    EXPECT_LE(number, 19998);
  }
  // This store was opened by the last pass of the loop on the shared folder, so it would also show
  // records that the earlier launches had committed.
  EXPECT_TRUE(store->Entries().empty());
}

TEST_F(RivoDataManagerTest, SavedRecordsReadBackOnTheNextLaunch) {
  LevelData level;
  level.number = 2;
  data->SaveLevel(level);
  PlayerData player = data->GetPlayerData();
  player.coins = 0;
  player.hookData.GetNextProps("Health").Index = 1;
  data->SavePlayerData(player);
  SettingsData off = data->GetSettingsData();
  off.musicIsOn = false;
  data->SaveSettingsData(off);
  // Commits whatever is still pending, because OpenWorld drops this store and reads the folder
  // again.
  store->Save();

  OpenWorld();
  EXPECT_EQ(data->GetLevelData().number, 2);
  EXPECT_EQ(data->GetPlayerData().coins, 0);  // not the configured 75
  SettingsData read = data->GetSettingsData();
  EXPECT_FALSE(read.musicIsOn);
  EXPECT_EQ(read.nikname, off.nikname);
}

TEST_F(RivoDataManagerTest, LevelSaveIsDurableAtOnce) {
  LevelData level;
  level.number = 4;
  // No store->Save() follows, since SaveLevel has to commit by itself.
  data->SaveLevel(level);
  // A second connection sees only what is durable.
  auto other = engine::KeyValueStore::Open(folder);
  EXPECT_EQ(other->GetString(RivoDataManager::LevelKey), R"({"number":4,"maxStars":0})");
}

TEST_F(RivoDataManagerTest, UnreadableValuesAreKeptAsideAndReplacedByDefaults) {
  struct Case {
    std::string key;
    std::string stored;
    std::function<void()> load;  // checks the defaults it gets
  };
  // The rows are cut-off text, a string for a number, an array for an object, a number for a
  // boolean, and a month 14 that parses as JSON but is no date.
  const Case cases[] = {
      {"LevelKey", "{\"number\":", [&] { EXPECT_EQ(data->GetLevelData().number, 1); }},
      {"PlayerData", R"({"coins":"lots"})", [&] { EXPECT_EQ(data->GetPlayerData().coins, 75); }},
      {"PlayerData", "[1,2,3]", [&] { EXPECT_EQ(data->GetPlayerData().hookData.currentPropsData.size(), 3u); }},
      {"SettingsKey", R"({"soundIsOn":1})", [&] { EXPECT_TRUE(data->GetSettingsData().soundIsOn); }},
      {"DateTime_daily", R"({"year":2024,"month":14,"day":1})",
       [&] {
         DateTime fallback{std::chrono::milliseconds(123000)};
         EXPECT_EQ(data->GetTimer("daily", fallback), fallback);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + " = " + c.stored);
    store->SetString(c.key, c.stored);
    engine::LogCapture log;
    c.load();
    EXPECT_TRUE(log.Contains("'" + c.key + "' cannot be read"));
    // The bad text moves from its own key to the suffixed one: the next read starts from defaults,
    // and the original text is not lost.
    EXPECT_FALSE(store->HasKey(c.key));
    EXPECT_EQ(store->GetString(c.key + RivoDataManager::kCorruptSuffix), c.stored);
    // Two rows share the PlayerData key, so the copy is removed to keep one row from passing on
    // the leftovers of another.
    store->DeleteKey(c.key + RivoDataManager::kCorruptSuffix);
  }
}

TEST_F(RivoDataManagerTest, SavedProgressIsMendedAgainstTheTable) {
  PlayerData player = data->GetPlayerData();
  player.coins = 40;
  // Moves Health one level up, from index 0 to 1. Mending the record must keep this step.
  player.hookData.UpdateProps("Health", rivo_test::MakeStatTable().GetCurrentProps("Health"));
  player.hookData.currentPropsData.pop_back();  // saved before "Speed" existed
  player.hookData.nextPropsData.pop_back();
  data->SavePlayerData(player);

  PlayerData loaded = data->GetPlayerData();
  EXPECT_EQ(loaded.coins, 40);
  EXPECT_EQ(loaded.hookData.GetCurrentProps("Health").Index, 1);
  // The missing stat is filled in from the table at its start, with current index 0 and next index
  // 1, while the coins and Health stay as saved.
  EXPECT_EQ(loaded.hookData.GetCurrentProps("Speed").Index, 0);
  EXPECT_EQ(loaded.hookData.GetNextProps("Speed").Index, 1);

  // Sprite paths belong to the table: a saved path that differs from it is replaced on loading.
  player.hookData.GetNextProps("Damage").icon = "../../outside";
  data->SavePlayerData(player);
  EXPECT_EQ(data->GetPlayerData().hookData.GetNextProps("Damage").icon, "Sprites/Damage");

  player.hookData.currentPropsData.push_back(player.hookData.currentPropsData[0]);  // a stat twice
  data->SavePlayerData(player);
  engine::LogCapture log;
  // A repeated stat is not mended. The whole record is set aside, so the coins fall back from the
  // saved 40 to the configured 75.
  EXPECT_EQ(data->GetPlayerData().coins, 75);
  EXPECT_TRUE(log.Contains("appears twice"));
  EXPECT_TRUE(store->HasKey(std::string(RivoDataManager::PlayerDataKey) + RivoDataManager::kCorruptSuffix));
}

TEST_F(RivoDataManagerTest, TimersKeepTheStartMomentToTheSecond) {
  using namespace std::chrono;
  DateTime fallback{milliseconds(1)};
  EXPECT_EQ(data->GetTimer("never", fallback), fallback);

  // The stored start is cut to the second, so the lower bound is cut too. A start at 10.7 is kept
  // as 10, which would lie below an uncut bound of 10.6.
  auto before = floor<seconds>(system_clock::now());
  data->StartTimer("bonus");
  auto after = system_clock::now();
  DateTime started = data->GetTimer("bonus", fallback);
  EXPECT_EQ(started, floor<seconds>(started));
  // Counts since the epoch are compared because DateTime is a local time and system_clock gives a
  // system time, and the two types do not compare directly.
  EXPECT_GE(started.time_since_epoch(), before.time_since_epoch());
  EXPECT_LE(started.time_since_epoch(), duration_cast<milliseconds>(after.time_since_epoch()));
  EXPECT_TRUE(store->HasKey("DateTime_bonus"));
}
