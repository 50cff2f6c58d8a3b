#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "GameScene.h"

namespace {

using game::test::GameScene;

class GameFlowTest : public testing::Test {
 protected:
  engine::testing::TempFolder data;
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

}  // namespace
