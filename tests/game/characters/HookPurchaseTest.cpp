/*
 * Checks the purchase of a stat's next level with coins. TryBuy takes the player, an offer from
 * the player's own record and the level table; on success it charges the offer's price and
 * advances the record. Each case starts from a fresh table and player, so cases cannot affect one
 * another.
 */
#include "game/characters/HookPurchase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/data/FieldVisitor.h"
#include "game/characters/StatTables.h"

using VelkGames::PlayerData;
using VelkGames::UI::HookPurchase;
using VelkGames::UI::HookUpgrateData;

namespace {
// `nextIndexAfter` is the level on offer afterwards: 1 if nothing was bought, 2 after one
// purchase.
struct PurchaseCase {
  const char* label;
  const char* stat;
  int32_t coins;
  std::function<void(PlayerData&, HookUpgrateData&)> before;  // may advance or reconfigure
  bool bought;
  int32_t coinsAfter;
  int32_t nextIndexAfter;
};

void Buy(PlayerData& player, HookUpgrateData& table, const char* stat) {
  HookPurchase::TryBuy(player, player.hookData.GetNextProps(stat), table);
}
}  // namespace

TEST(HookPurchase, RulesForPrices) {
  // A fraction counts when checking the coins but is dropped when charging: 10 coins do not cover
  // 10.9, while 11 do and leave 1. In the changed-table case 100 becomes 90, because the saved
  // 10.9 applies and not the new 40.
  const PurchaseCase cases[] = {
      {"exact coins leave zero", "Damage", 30, nullptr, true, 0, 2},
      {"one coin short buys nothing", "Damage", 29, nullptr, false, 29, 1},
      {"cost 10.9 is charged 10", "Health", 11, nullptr, true, 1, 2},
      {"cost 10.9 needs 11 coins", "Health", 10, nullptr, false, 10, 1},
      {"stat at Max buys nothing", "Damage", 500,
       [](PlayerData& p, HookUpgrateData& t) { Buy(p, t, "Damage"); }, false, 500, 2},
      // The price is the saved offer's; the levels come from the table as it is now.
      {"table changed after the save", "Health", 100,
       [](PlayerData&, HookUpgrateData& t) { t.datas[0].propsDatas = {{0, 100}, {40, 110}, {70, 160}}; },
       true, 90, 2},
      {"negative cost is not sold", "Speed", 5,
       [](PlayerData& p, HookUpgrateData&) { p.hookData.GetNextProps("Speed").cost = -50; }, false, 5, 1},
  };
  for (const PurchaseCase& c : cases) {
    SCOPED_TRACE(c.label);
    HookUpgrateData table = rivo_test::MakeStatTable();
    PlayerData player;
    player.hookData = table.GetStartHook();
    player.coins = c.coins;
    if (c.before) c.before(player, table);
    // Set again because the preparation may have spent some: the purchase in the Max case takes 30
    // of the 500.
    player.coins = c.coins;
    std::string savedBefore = engine::ToJsonText(player);

    bool bought = HookPurchase::TryBuy(player, player.hookData.GetNextProps(c.stat), table);
    EXPECT_EQ(bought, c.bought);
    EXPECT_EQ(player.coins, c.coinsAfter);
    EXPECT_EQ(player.hookData.GetNextProps(c.stat).Index, c.nextIndexAfter);
    if (!c.bought) {
      // Comparing the whole player as text shows that a refusal changes no saved field, not just
      // the coins.
      EXPECT_EQ(engine::ToJsonText(player), savedBefore);
    }
  }
}

TEST(HookPurchase, UnknownStatThrowsBeforeChargingAnything) {
  HookUpgrateData table = rivo_test::MakeStatTable();
  PlayerData player;
  player.coins = 100;
  player.hookData = table.GetStartHook();
  // A copy by value, so the offer stays usable whatever happens to the record.
  auto offer = player.hookData.GetNextProps("Health");
  // Health is the first row, so the offer now names a stat that the table no longer has.
  table.datas.erase(table.datas.begin());

  EXPECT_THROW(HookPurchase::TryBuy(player, offer, table), std::out_of_range);
  // The coins are intact, so the failing lookup comes before the charge.
  EXPECT_EQ(player.coins, 100);
}
