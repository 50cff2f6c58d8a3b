/*
 * Runs a table of offers through the hub's purchase event, with a fresh game and data folder for
 * each row. Every row sets the same starting coins in the live player, the saved data and the hub,
 * raises a changed copy of the Health offer, then compares coins, label, stat and save with the
 * expected result.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/data/FieldVisitor.h"
#include "GameScene.h"

namespace {

using game::test::GameScene;
using VelkGames::UI::HookCurrentPropsData;

// The purchase rule as the game runs it: the upgrade panel reports an offer, the hub raises
// it, the game manager charges and saves.
TEST(GamePurchaseTest, RulesForPricesOnTheGamesPath) {
  // The price is compared with its fraction but charged without it: at 10.9, 11 coins buy and
  // leave 1, while 10 coins do not. The not-a-number row matters because every ordered comparison
  // with such a value is false, so a plain "costs more than the coins" test would not refuse it.
  const struct {
    const char* label;
    int coins;
    std::function<void(HookCurrentPropsData&)> offer;  // changes the panel's Health offer
    bool bought;
    int coinsAfter;
  } cases[] = {
      {"exact coins leave zero", 50, [](HookCurrentPropsData& o) { o.cost = 50; }, true, 0},
      {"one coin short buys nothing", 49, [](HookCurrentPropsData& o) { o.cost = 50; }, false, 49},
      {"cost 10.9 is charged 10", 11, [](HookCurrentPropsData& o) { o.cost = 10.9f; }, true, 1},
      {"cost 10.9 needs 11 coins", 10, [](HookCurrentPropsData& o) { o.cost = 10.9f; }, false, 10},
      {"a stat at Max buys nothing", 500, [](HookCurrentPropsData& o) { o.IsLast = true; }, false, 500},
      {"a negative cost is not sold", 5, [](HookCurrentPropsData& o) { o.cost = -50; }, false, 5},
      {"a cost that is not a number is not sold", 5,
       [](HookCurrentPropsData& o) { o.cost = std::numeric_limits<float>::quiet_NaN(); }, false, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    engine::testing::TempFolder data;
    GameScene game(data.Path());
    // A reference to the live profile, so the checks after the event see what the purchase
    // changed.
    VelkGames::PlayerData& player = game.Player();
    player.coins = c.coins;
    game.Container().GetDataManager()->SavePlayerData(player);
    game.Hub().SetPlayerData(player);
    VelkGames::PlayerData before = game.Container().GetDataManager()->GetPlayerData();
    // Comparing the whole save as text shows that a refused offer changed no saved field, not only
    // the coins.
    const std::string savedBefore = engine::ToJsonText(before);
    const float healthBefore = player.hookData.GetCurrentProps("Health").value;
    HookCurrentPropsData offer = game.Hub().playerPropsUI->GetPropUIs()[0]->GetHookCurrentProps();
    ASSERT_EQ(offer.name, "Health");
    const float healthOffered = offer.value;
    c.offer(offer);

    game.Hub().OnPropsClicked.Raise(offer);

    EXPECT_EQ(player.coins, c.coinsAfter);
    EXPECT_EQ(game.Hub().coinsText->GetText(), std::to_string(c.coinsAfter));
    EXPECT_FLOAT_EQ(player.hookData.GetCurrentProps("Health").value, c.bought ? healthOffered : healthBefore);
    VelkGames::PlayerData saved = game.Container().GetDataManager()->GetPlayerData();
    if (c.bought) {
      EXPECT_EQ(saved.coins, c.coinsAfter);
    } else {
      EXPECT_EQ(engine::ToJsonText(saved), savedBefore);
    }
  }
}

}  // namespace
