/*
 * Plays the assembled game scene through its buttons and events: upgrades, starting, winning,
 * dying and reloading. GameScene runs on a data folder; a test taps buttons or raises gameplay
 * events by hand, lets simulated time pass, and then reads the screens. Saved state is read either
 * through the running data manager or through Committed, which opens the folder anew and sees only
 * what is durable. Play is tapped before a level ends, and AfterReload follows a tap that loads
 * the scene again.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "GameScene.h"

namespace {

using game::test::GameScene;

// What a kill at this moment would leave: the records as another connection reads them.
struct Committed {
  int level = 0;  // 0: no level record
  int coins = -1;  // -1: no player record

  explicit Committed(const std::filesystem::path& dataFolder) {
    auto store = engine::KeyValueStore::Open(dataFolder);
    // The key is tested first, so that a record never saved keeps its marker value and no empty
    // text is parsed.
    if (store->HasKey(RivoDataManager::LevelKey)) {
      level = nlohmann::json::parse(store->GetString(RivoDataManager::LevelKey))["number"].get<int>();
    }
    if (store->HasKey(RivoDataManager::PlayerDataKey)) {
      coins = nlohmann::json::parse(store->GetString(RivoDataManager::PlayerDataKey))["coins"].get<int>();
    }
  }
};

// Ends the level the way the level routine does: passed when `finished`, then lost when `killed`.
void EndLevel(GameScene& game, bool finished, bool killed) {
  // A reference to the game's own result, so the kill count set below is the one the level routine
  // sees.
  VelkGames::LevelResult& result = game.GamePlay().GetLevelResult();
  PlayerManager& hero = *game.GamePlay().GetPlayerManager();
  if (finished) {
    result.killedEnemies = result.allEnemy;
    game.Manager().levelManager->OnPlayerFinished.Raise(hero);
  }
  if (killed) hero.OnKilled.Raise();
  // Waits longer than the scan interval and the finish screen delay together, so that both the
  // outcome and its screen are there on return.
  game.Seconds(RivoGamePlayManager::kScanInterval + 2.0f + RivoMainUI::kFinishScreenDelay + 0.1f);
}

class GameFlowTest : public testing::Test {
 protected:
  // Each test gets a new folder and therefore begins as a first launch, unless it saves records
  // itself.
  engine::testing::TempFolder data;
  // Begins capturing before a test builds its scene, so start-up lines can be checked too.
  engine::LogCapture log;
};

TEST_F(GameFlowTest, FirstLaunchShowsLevelOneAndTheConfiguredCoins) {
  GameScene game(data.Path());
  RivoMainUI& hub = game.Hub();
  EXPECT_EQ(hub.GetStartUI()->levelText->GetText(), "Level 1");
  EXPECT_EQ(hub.coinsText->GetText(), std::to_string(game.Container().GetConfig()->GetPlayerConfig().GetCoins()));
  EXPECT_TRUE(hub.GetStartUI()->GetGameObject().IsActiveInHierarchy());
  EXPECT_FALSE(hub.GetGameUI()->GetGameObject().IsActiveSelf());
  EXPECT_EQ(hub.playerPropsUI->GetPropUIs().size(), 3u);
  EXPECT_TRUE(log.Contains("level number 1"));
  for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(GameFlowTest, ControlsStayInsideTheSafeAreaOfANotchedPhone) {
  GameScene game(data.Path());
  // The allowed band runs from y = 90 to 90 + 1700 = 1790, across the full width of 1080.
  const engine::Rect safe{0, 90, 1080, 1700};
  game.world.GetSystem<engine::Screen>()->SetSafeArea(safe);
  // One frame lets the layout take up the new area before the rectangles are read.
  game.world.Step(GameScene::kFrame);
  RivoMainUI& hub = game.Hub();
  const engine::Component* controls[] = {hub.GetStartUI()->playButton.Get(), hub.settingBtn.Get(), hub.coinsText.Get(),
                                         hub.GetStartUI()->levelText.Get(), hub.playerPropsUI->GetPropUIs()[0].Get(),
                                         hub.playerPropsUI->GetPropUIs()[2].Get()};
  for (const engine::Component* control : controls) {
    engine::Rect area = control->GetGameObject().GetComponent<engine::RectTransform>()->GetScreenRect();
    SCOPED_TRACE(control->GetGameObject().GetName());
    EXPECT_GE(area.x, safe.x);
    EXPECT_GE(area.y, safe.y);
    EXPECT_LE(area.x + area.width, safe.x + safe.width);
    EXPECT_LE(area.y + area.height, safe.y + safe.height);
  }
}

TEST_F(GameFlowTest, BuyingAnUpgradeDeductsTheTruncatedPriceMovesTheButtonAndSaves) {
  GameScene game(data.Path());
  VelkGames::UI::PropUI& health = *game.Hub().playerPropsUI->GetPropUIs()[0];
  ASSERT_EQ(health.infoText->GetText(), "Health");
  // A copy, because the tap puts the next level into the panel while the old price and value are
  // still needed for the checks.
  VelkGames::UI::HookCurrentPropsData offered = health.GetHookCurrentProps();
  int coins = game.Player().coins;
  ASSERT_GE(static_cast<float>(coins), offered.cost);
  game.Tap(*health.button);
  // The fraction of a price is dropped before the deduction: a price of 10.9 would take 10 coins.
  EXPECT_EQ(game.Player().coins, coins - static_cast<int>(offered.cost));
  EXPECT_EQ(game.Hub().coinsText->GetText(), std::to_string(coins - static_cast<int>(offered.cost)));
  const auto& next = health.GetHookCurrentProps();
  EXPECT_GT(next.cost, offered.cost);
  EXPECT_EQ(health.priceText->GetText(), std::to_string(static_cast<int>(next.cost)) + " $");
  EXPECT_FLOAT_EQ(health.progressImage->GetFillAmount(), next.value / next.maxValue);
  EXPECT_TRUE(log.Contains("modifPropType Health  "));
  // The saved record, read back as the next launch reads it.
  VelkGames::PlayerData saved = game.Container().GetDataManager()->GetPlayerData();
  EXPECT_EQ(saved.coins, game.Player().coins);
  // The level that was on offer is now the current one in the saved record.
  EXPECT_FLOAT_EQ(saved.hookData.GetCurrentProps("Health").value, offered.value);

  // Too few coins now: the click changes nothing.
  std::string price = health.priceText->GetText();
  game.Tap(*health.button);
  EXPECT_EQ(health.priceText->GetText(), price);
  EXPECT_EQ(game.Player().coins, coins - static_cast<int>(offered.cost));
}

TEST_F(GameFlowTest, AnUpgradeReachesTheHeroAndTheHealthBar) {
  GameScene game(data.Path());
  VelkGames::UI::PropUI& health = *game.Hub().playerPropsUI->GetPropUIs()[0];
  VelkGames::UI::HookCurrentPropsData offered = health.GetHookCurrentProps();
  // If the offer equalled the present maximum, the checks below would pass without any upgrade.
  ASSERT_NE(offered.value, game.Hub().GetGameUI()->maxHealth);
  game.Tap(*health.button);
  EXPECT_FLOAT_EQ(game.GamePlay().GetPlayerManager()->GetPlayerProbs().healt, offered.value);
  EXPECT_FLOAT_EQ(game.Hub().GetGameUI()->maxHealth, offered.value);
  // Health and its maximum rise together, so the bar stays full.
  EXPECT_FLOAT_EQ(game.Hub().GetGameUI()->healthFillImage->GetFillAmount(), 1.0f);
}

TEST_F(GameFlowTest, PlayHidesTheStartScreenRaisingStartFirstAndButtonLast) {
  GameScene game(data.Path());
  RivoMainUI& hub = game.Hub();
  std::vector<std::string> seen;
  // Both handlers note which screen is up at the moment of the event. The start event must come
  // while the start screen still shows, and the button event once the game screen is up.
  hub.OnStartGameClicked.Subscribe([&] {
    seen.push_back(std::string("start, start screen ") + (hub.GetStartUI()->GetGameObject().IsActiveSelf() ? "shown" : "hidden"));
  });
  hub.OnButtonClicked.Subscribe([&] {
    seen.push_back(std::string("button, game screen ") + (hub.GetGameUI()->GetGameObject().IsActiveSelf() ? "shown" : "hidden"));
  });
  game.Tap(*hub.GetStartUI()->playButton);
  EXPECT_EQ(seen, (std::vector<std::string>{"start, start screen shown", "button, game screen shown"}));
  EXPECT_FALSE(hub.GetStartUI()->GetGameObject().IsActiveSelf());
  EXPECT_FALSE(hub.GetStartUI()->probsContent->IsActiveSelf());
  EXPECT_TRUE(game.GamePlay().onStart);
  EXPECT_TRUE(game.Manager().levelManager->GetArena()->startText->GetGameObject().IsActiveSelf());
}

TEST_F(GameFlowTest, KillsMoveTheCounterThenOpenTheFinishWithAnArrow) {
  GameScene game(data.Path());
  game.Tap(*game.Hub().GetStartUI()->playButton);
  game.world.Step(GameScene::kFrame);
  VelkGames::UI::GameUI& screen = *game.Hub().GetGameUI();
  struct Step {
    int killed;
    bool counterShown;
    const char* percent;
  };
  // The percentage is measured against half of the four enemies: 1 kill reads 50, 2 read 100 and 3
  // read 150. The counter still shows at 100 and is hidden above it.
  const Step steps[] = {{1, true, "50"}, {2, true, "100"}, {3, false, "150"}, {4, false, "200"}};
  for (const Step& step : steps) {
    VelkGames::LevelResult result{.killedEnemies = step.killed, .allEnemy = 4};
    game.GamePlay().OnLevelUpdated.Raise(result);
    EXPECT_EQ(screen.enemyCounterGroup->IsActiveSelf(), step.counterShown) << step.killed;
    EXPECT_EQ(screen.killedEnemyPercent->GetText(), step.percent) << step.killed;
  }
  EXPECT_TRUE(screen.IsFinishActivated());
  // Two updates came in above 100 percent, yet the finish is marked only once.
  EXPECT_EQ(screen.GetFounderUI()->GetTargetCount(), 1u);
}

TEST_F(GameFlowTest, WinSavesTheNextLevelAtOnceCreditsOnceAndContinueLoadsIt) {
  GameScene game(data.Path());
  int coins = game.Player().coins;
  game.Tap(*game.Hub().GetStartUI()->playButton);
  VelkGames::LevelResult result{.win = true, .killedEnemies = 3, .allEnemy = 4};
  game.GamePlay().OnLevelPassed.Raise(result);
  // No time has passed since the event, so the level number is saved at once and does not wait for
  // the win screen.
  EXPECT_EQ(game.Container().GetDataManager()->GetLevelData().number, 2);
  EXPECT_FALSE(game.Hub().GetGameUI()->GetGameObject().IsActiveSelf());
  VelkGames::UI::WinUI& win = *game.Hub().GetWinUI();
  // Brackets the delay of the win screen: still hidden after 0.9 seconds, shown after 1.1.
  game.Seconds(0.9f);
  EXPECT_FALSE(win.GetGameObject().IsActiveSelf());
  game.Seconds(0.2f);
  ASSERT_TRUE(win.GetGameObject().IsActiveSelf());
  // The screen names the level just won, although the saved number is already 2.
  EXPECT_EQ(win.levelNameText->GetText(), "Level1");
  EXPECT_EQ(game.Player().coins, coins + 55);
  EXPECT_EQ(game.Container().GetDataManager()->GetPlayerData().coins, coins + 55);
  EXPECT_EQ(game.Hub().coinsText->GetText(), std::to_string(coins + 55));
  // The button waits for the result lines: it is hidden at 0.9 + 0.2 + 5.3 = 6.4 seconds and shown
  // at 6.7.
  game.Seconds(5.3f);
  EXPECT_FALSE(win.continueButton->GetGameObject().IsActiveSelf());
  EXPECT_EQ(win.killsValueText->GetText(), "3/4");
  EXPECT_EQ(win.coinsValueText->GetText(), "+55");
  game.Seconds(0.3f);
  ASSERT_TRUE(win.continueButton->GetGameObject().IsActiveSelf());
  game.Tap(*win.continueButton);
  game.AfterReload();
  EXPECT_EQ(game.Hub().GetStartUI()->levelText->GetText(), "Level 2");
  // The reload must not add the reward again, so the total is still one 55 above the start.
  EXPECT_EQ(game.Player().coins, coins + 55);
  EXPECT_TRUE(log.Contains("level number 2"));
}

TEST_F(GameFlowTest, AWinSavesTheNextLevelAndTheLastGoesBackToTheFirst) {
  // This temporary scene only supplies the number of levels and is gone at the end of the
  // statement.
  const int last = GameScene(data.Path()).Manager().maxLevels;
  // With three levels the cases are 1 to 2, 2 to 3 and 3 to 1; with fewer, the first two would
  // coincide.
  ASSERT_GE(last, 3);
  const struct {
    int played;
    int saved;
  } cases[] = {{1, 2}, {last - 1, last}, {last, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.played);
    engine::testing::TempFolder folder;
    // Saved before the scene is built, so that it starts on this level.
    GameScene::SaveLevelNumber(folder.Path(), c.played);
    GameScene game(folder.Path());
    game.Tap(*game.Hub().GetStartUI()->playButton);
    EndLevel(game, true, false);
    EXPECT_EQ(Committed(folder.Path()).level, c.saved);
    EXPECT_EQ(game.Hub().GetWinUI()->levelNameText->GetText(), "Level" + std::to_string(c.played));
  }
}

TEST_F(GameFlowTest, AWinIsSavedTogetherWithItsCoinsBeforeTheWinScreenShowsThem) {
  GameScene game(data.Path());
  const int coins = game.Player().coins;
  game.Tap(*game.Hub().GetStartUI()->playButton);
  // Held by reference, because the coins credited later are read back through it.
  VelkGames::LevelResult& result = game.GamePlay().GetLevelResult();
  result.win = true;
  game.GamePlay().OnLevelPassed.Raise(result);
  // Opened before any time is stepped: level and coins must already be durable together, while the
  // player in memory still has the old total.
  Committed atOnce(data.Path());
  EXPECT_EQ(atOnce.level, 2);
  EXPECT_EQ(atOnce.coins, coins + 55);
  EXPECT_EQ(game.Player().coins, coins);  // the hub credits them a second later
  game.Seconds(1.1f);
  EXPECT_EQ(game.Player().coins, coins + 55);
  EXPECT_EQ(result.coins, 55);
  // The later credit must not be saved on top of the first one, so the record still holds 55 more
  // and not 110.
  Committed credited(data.Path());
  EXPECT_EQ(credited.level, 2);
  EXPECT_EQ(credited.coins, coins + 55);
}

TEST_F(GameFlowTest, DyingInsideTheFinishEndsTheAttemptLostWithNothingCredited) {
  GameScene game(data.Path());
  const int coins = game.Player().coins;
  std::vector<std::string> seen;
  // Notes the order of the two events and the win flag that each one carries.
  game.GamePlay().OnLevelPassed.Subscribe([&](VelkGames::LevelResult& r) { seen.push_back(r.win ? "passed won" : "passed"); });
  game.GamePlay().OnLevelLosed.Subscribe([&](VelkGames::LevelResult& r) { seen.push_back(r.win ? "lost won" : "lost"); });
  game.Tap(*game.Hub().GetStartUI()->playButton);
  EndLevel(game, true, true);
  // The finish is reported as won first; the death then turns the same attempt into a loss with
  // the flag cleared.
  EXPECT_EQ(seen, (std::vector<std::string>{"passed won", "lost"}));
  EXPECT_TRUE(game.Hub().GetLoseUI()->GetGameObject().IsActiveSelf());
  EXPECT_FALSE(game.Hub().GetWinUI()->GetGameObject().IsActiveSelf());
  EXPECT_EQ(game.GamePlay().GetLevelResult().coins, 0);
  EXPECT_EQ(game.Player().coins, coins);
  // A win alone would leave level 2 and 55 more coins in the folder, as the test above shows.
  // After the death it must hold level 1 and the old total.
  Committed saved(data.Path());
  EXPECT_EQ(saved.level, 1);
  EXPECT_EQ(saved.coins, coins);
}

TEST_F(GameFlowTest, ALossIsSavedAtOnce) {
  GameScene game(data.Path());
  // With no record at this point, the level 1 found below must have been written during this
  // attempt.
  ASSERT_EQ(Committed(data.Path()).level, 0);  // a first launch has saved no level yet
  game.Tap(*game.Hub().GetStartUI()->playButton);
  game.GamePlay().OnLevelLosed.Raise(game.GamePlay().GetLevelResult());
  EXPECT_EQ(Committed(data.Path()).level, 1);
}

TEST_F(GameFlowTest, LossKeepsTheLevelAndEitherLoseButtonReloads) {
  GameScene game(data.Path());
  // The second pass plays on in the reloaded scene, so the hub, its screens and the player are
  // fetched again in each pass.
  for (bool thanks : {false, true}) {
    int coins = game.Player().coins;
    game.Tap(*game.Hub().GetStartUI()->playButton);
    VelkGames::LevelResult result{.killedEnemies = 1, .allEnemy = 4};
    game.GamePlay().OnLevelLosed.Raise(result);
    EXPECT_EQ(game.Container().GetDataManager()->GetLevelData().number, 1);
    VelkGames::UI::LoseUI& lose = *game.Hub().GetLoseUI();
    game.Seconds(1.1f);
    ASSERT_TRUE(lose.GetGameObject().IsActiveSelf());
    EXPECT_EQ(game.Player().coins, coins);
    game.Tap(thanks ? *lose.thanksButton : *lose.continueButton);
    game.AfterReload();
    EXPECT_EQ(game.Hub().GetStartUI()->levelText->GetText(), "Level 1") << thanks;
  }
  // The first scene and one reload for each of the two buttons make three.
  EXPECT_EQ(game.world.GetSceneLoadCount(), 3);
}

}  // namespace
