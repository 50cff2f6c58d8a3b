/*
 * Checks the in-game screen: the kill counter and progress bar, the event that opens the finish,
 * and the health bar. The fixture builds the elements and wires them to a GameUI. The tests feed
 * it level results through CheckCounter or health values directly, then read back visibility, text
 * and fill.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/ui/GameUI.h"
#include "GameUiWorld.h"

namespace {

using VelkGames::LevelResult;
using VelkGames::UI::GameUI;

class GameUITest : public game::test::GameUiWorld {
 protected:
  GameUITest() {
    engine::GameObject& root = Group("GameUI");
    ui = &root.AddComponent<GameUI>();
    counter = &Group("Counter", &root.GetTransform());
    percent = &Label("Percent", &counter->GetTransform());
    bar = &Group("ProgressBar", &root.GetTransform());
    fill = &Bar("Fill", &bar->GetTransform());
    health = &Bar("Health", &root.GetTransform());
    ui->enemyCounterGroup = counter;
    ui->killedEnemyPercent = percent;
    ui->levelProgressBar = bar;
    ui->progressBarFillImage = fill;
    ui->healthFillImage = health;
    ui->OnGoFinish.Subscribe([this] { ++goFinish; });
    // Stepped only after the references are set, so the screen finds its elements on its first
    // frame.
    world.Step(1.0f / 60.0f);
  }
  GameUI* ui = nullptr;
  engine::GameObject* counter = nullptr;
  engine::Text* percent = nullptr;
  engine::GameObject* bar = nullptr;
  engine::Image* fill = nullptr;
  engine::Image* health = nullptr;
  int goFinish = 0;
};

TEST_F(GameUITest, CounterAndBarFollowKillsUntilMoreThanHalfOpensTheFinishOnce) {
  struct Step {
    int killed;
    bool shown;
    const char* percentText;
    float fillAmount;
    int goFinish;
  };
  struct Case {
    int allEnemy;
    std::vector<Step> steps;
  };
  // The goal is half the enemies, so the percentage is 200 * killed / all: 1 of 4 gives 50 and 2
  // of 5 gives 80. Exactly half, 2 of 4, reaches 100 but does not open the finish. Past half the
  // text still changes while the fill keeps its last value, as in 3 of 5: "120" with 0.8.
  const Case cases[] = {
      {4, {{1, true, "50", 0.5f, 0}, {2, true, "100", 1.0f, 0}, {3, false, "150", 1.0f, 1}, {4, false, "200", 1.0f, 1}}},
      {5, {{1, true, "40", 0.4f, 0}, {2, true, "80", 0.8f, 0}, {3, false, "120", 0.8f, 1}}},
  };
  for (const Case& c : cases) {
    // Each case needs a new screen, because the finish opens only once per screen. It borrows the
    // fixture's elements.
    GameUI& gameUi = world.CreateGameObject("Other").AddComponent<GameUI>();
    gameUi.enemyCounterGroup = counter;
    gameUi.killedEnemyPercent = percent;
    gameUi.levelProgressBar = bar;
    gameUi.progressBarFillImage = fill;
    int finishes = 0;
    gameUi.OnGoFinish.Subscribe([&] { ++finishes; });
    world.Step(1.0f / 60.0f);
    // The first frame hides both elements; the first kill brings them back.
    EXPECT_FALSE(bar->IsActiveSelf());
    EXPECT_FALSE(counter->IsActiveSelf());
    for (const Step& step : c.steps) {
      gameUi.CheckCounter(LevelResult{.killedEnemies = step.killed, .allEnemy = c.allEnemy});
      SCOPED_TRACE(std::to_string(c.allEnemy) + " enemies, kill " + std::to_string(step.killed));
      EXPECT_EQ(bar->IsActiveSelf(), step.shown);
      EXPECT_EQ(counter->IsActiveSelf(), step.shown);
      EXPECT_EQ(percent->GetText(), step.percentText);
      EXPECT_FLOAT_EQ(fill->GetFillAmount(), step.fillAmount);
      EXPECT_EQ(finishes, step.goFinish);
    }
    world.DestroyImmediate(gameUi.GetGameObject());
  }
}

TEST_F(GameUITest, TheFinishIsOpenedOnceTheCounterAndBarAreHidden) {
  std::vector<bool> shownWhenRaised;
  // Visibility is captured inside the callback, since checking after CheckCounter returns could
  // not show the order. Exactly two entries also mean that the event came once.
  ui->OnGoFinish.Subscribe([&] {
    shownWhenRaised.push_back(counter->IsActiveSelf());
    shownWhenRaised.push_back(bar->IsActiveSelf());
  });
  ui->CheckCounter(LevelResult{.killedEnemies = 1, .allEnemy = 4});
  // Without this, elements that had never been shown would pass the check below.
  ASSERT_TRUE(bar->IsActiveSelf());
  ui->CheckCounter(LevelResult{.killedEnemies = 3, .allEnemy = 4});
  EXPECT_EQ(shownWhenRaised, (std::vector<bool>{false, false}));
}

TEST_F(GameUITest, HealthBarIsAFractionOfTheMaximumSet) {
  // Sets the maximum and fills the bar; the later 50 of 200 is then 0.25.
  ui->SetHealthBar(200.0f);
  EXPECT_FLOAT_EQ(health->GetFillAmount(), 1.0f);
  ui->UpdateHealthBar(50.0f);
  EXPECT_FLOAT_EQ(health->GetFillAmount(), 0.25f);
}

}  // namespace
