/*
 * Loads the shipped game configuration through the resource system and checks its values: the
 * slots must be filled, and the stat prices must suit a player who earns 55 coins a win. Since the
 * real asset is read, an edit to the data alone can make these tests fail.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "game/core/config/RivoGameConfig.h"

namespace {
// Adds the Resources system to the world it is given, so each test passes a fresh one.
engine::Asset<RivoGameConfig> LoadShipped(engine::World& world) {
  auto& resources = world.AddSystem(std::make_unique<engine::Resources>(world));
  return resources.LoadAsset<RivoGameConfig>("Config/RivoGameConfig");
}
}  // namespace

TEST(ConfigAssets, ShippedConfigurationFillsEverySlot) {
  engine::World world;
  auto config = LoadShipped(world);
  ASSERT_TRUE(config);
  EXPECT_GT(config->GetPlayerConfig().GetCoins(), 0);
  EXPECT_GT(config->GetAdsConfig().GetAdsShowLevelsCount(), 0);
  EXPECT_GT(config->VibrateConfig().defaultClicks, 0);
  EXPECT_EQ(config->GetKeysSettings().GetLootsCount(), 9);
  EXPECT_EQ(config->GetSettingsConfig().GetPrivacyPolicyURL().rfind("https://", 0), 0u);
  config->GetStoreConfig();
}

// Each stat has at least five levels that grow in value and price, and a player who wins
// a level (55 coins) now and then can keep buying.
TEST(ConfigAssets, StatTablesCanBeFollowedByAWinningPlayer) {
  engine::World world;
  auto config = LoadShipped(world);
  ASSERT_TRUE(config);
  const auto& player = config->GetPlayerConfig();
  const auto& table = player.GetHookUpgrateData();
  ASSERT_EQ(table.datas.size(), 3u);
  for (const char* name : {"Health", "Damage", "Speed"}) {
    SCOPED_TRACE(name);
    const auto& stat = table.GetCurrentProps(name);
    EXPECT_FALSE(stat.icon.empty());
    EXPECT_FALSE(stat.back.empty());
    // An ASSERT, because the checks below index level 1 and call back().
    ASSERT_GE(stat.propsDatas.size(), 5u);
    EXPECT_GT(stat.propsDatas.back().value, 0);
    // Level 1 is the first purchase, which the starting coins and a single win must cover.
    EXPECT_LE(stat.propsDatas[1].cost, player.GetCoins() + 55);
    for (size_t i = 1; i < stat.propsDatas.size(); ++i) {
      // Values must rise strictly, but neighbouring levels may share a price. The cap of 55 * 5 is
      // 275 coins, or five wins.
      EXPECT_GT(stat.propsDatas[i].value, stat.propsDatas[i - 1].value) << "level " << i;
      EXPECT_GE(stat.propsDatas[i].cost, stat.propsDatas[i - 1].cost) << "level " << i;
      EXPECT_LE(stat.propsDatas[i].cost, 55 * 5) << "level " << i;
    }
  }
  EXPECT_EQ(table.GetCurrentProps("Speed").propsDatas[0].value, 1.0f);  // the plain attack tempo
  EXPECT_EQ(player.GetStartHookData().currentPropsData.size(), 3u);
}
