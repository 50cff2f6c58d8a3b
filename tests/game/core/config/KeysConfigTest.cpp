/*
 * Draws key gifts from a configured pool and checks the odds: an item's quantity is its weight,
 * and an item with zero or less cannot win. The gifts here report a fixed quantity, and the random
 * source has a fixed seed, so the counts repeat from run to run.
 */
#include "game/core/config/KeysConfig.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

using VelkGames::KeyGiftData;
using VelkGames::Config::KeyGiftItem;
using VelkGames::Config::KeyItemOut;
using VelkGames::Config::KeysConfig;

namespace {
class CoinGift : public KeyGiftItem {
 public:
  explicit CoinGift(int32_t quantity) : quantity_(quantity) {}
  int32_t GetQuantity(const KeyGiftData&) override { return quantity_; }
  bool OnGetItem(KeyGiftData&, KeyItemOut&) override { return true; }

 private:
  int32_t quantity_;
};

// Counts wins by item address. A draw that gives nothing is counted under a null key, so it would
// be missing from the sum of the real items.
std::map<KeyGiftItem*, int> Draw(const KeysConfig& config, int draws) {
  engine::Random random(20261223);
  KeyGiftData data;
  std::map<KeyGiftItem*, int> wins;
  for (int i = 0; i < draws; ++i) ++wins[config.GetRandomKeyGiftItem(data, random).get()];
  return wins;
}
}  // namespace

TEST(KeysConfig, DefaultsAreTheFrameworkCounts) {
  KeysConfig config;
  EXPECT_EQ(config.GetLootsCount(), 9);
  EXPECT_EQ(config.GetKeysForOpen(), 3);
  EXPECT_EQ(config.GetKeysForAd(), 2);
}

TEST(KeysConfig, ItemsWinInProportionToTheirQuantity) {
  KeysConfig config;
  auto rare = std::make_shared<CoinGift>(1);
  auto never = std::make_shared<CoinGift>(0);
  auto common = std::make_shared<CoinGift>(3);
  config.items = {rare, never, common};

  engine::LogCapture log;
  auto wins = Draw(config, 8000);
  EXPECT_EQ(wins[never.get()], 0);
  EXPECT_EQ(wins[rare.get()] + wins[common.get()], 8000);
  // Weights 1 and 3 give the common item 3 / 4 of the draws, about 6000 of 8000; the tolerance
  // allows 160 either way.
  EXPECT_NEAR(wins[common.get()] / 8000.0, 0.75, 0.02);
  // Each draw logs the quantity of each item, even one that cannot win.
  EXPECT_EQ(log.Count("KeyGift CoinGift quantity 0"), 8000u);
  EXPECT_EQ(log.Count("KeyGift CoinGift quantity 3"), 8000u);

  config.items = {rare};
  EXPECT_EQ(Draw(config, 50)[rare.get()], 50);
}

TEST(KeysConfig, EmptyPoolGivesNothingWithALogLine) {
  KeysConfig config;
  // Neither 0 nor -2 can win, so this pool ends like the empty list below, with a null result.
  config.items = {std::make_shared<CoinGift>(0), std::make_shared<CoinGift>(-2)};
  engine::LogCapture log;
  engine::Random random(7);
  EXPECT_EQ(config.GetRandomKeyGiftItem(KeyGiftData{}, random), nullptr);
  EXPECT_TRUE(log.Contains("nothing to draw"));

  config.items.clear();
  EXPECT_EQ(config.GetRandomKeyGiftItem(KeyGiftData{}, random), nullptr);
}
