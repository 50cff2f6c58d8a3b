#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "GameScene.h"

namespace {

using game::test::GameScene;

class LevelLoadingTest : public testing::Test {
 protected:
  engine::testing::TempFolder data;
  engine::LogCapture log;
};

TEST_F(LevelLoadingTest, LevelPathsHaveAtLeastTwoDigits) {
  EXPECT_EQ(GameManager::LevelPath(1), "Levels/Level_01");
  EXPECT_EQ(GameManager::LevelPath(12), "Levels/Level_12");
  EXPECT_EQ(GameManager::LevelPath(100), "Levels/Level_100");
}

TEST_F(LevelLoadingTest, SavedLevelWithoutAResourceLogsAndPlaysLevelOne) {
  GameScene::SaveLevelNumber(data.Path(), 9);
  GameScene game(data.Path());
  EXPECT_TRUE(log.Contains("Levels/Level_09"));
  EXPECT_EQ(game.Hub().GetStartUI()->levelText->GetText(), "Level 1");
  ASSERT_NE(game.Manager().levelManager.Get(), nullptr);
  EXPECT_EQ(game.Manager().GetLevelData().number, 1);
}

TEST_F(LevelLoadingTest, MissingFirstLevelIsAFatalErrorNamingIt) {
  engine::testing::TempFolder assets;
  for (const char* folder : {"Config", "Templates", "Scenes", "Audio"}) {
    std::filesystem::create_directory_symlink(std::filesystem::path(RIVO_ASSETS_DIR) / folder, assets.Path() / folder);
  }
  std::filesystem::create_directory(assets.Path() / "Levels");
  try {
    GameScene game(data.Path(), assets.Path());
    FAIL() << "the game started without a first level";
  } catch (const engine::DataError& error) {
    EXPECT_NE(std::string(error.what()).find("Levels/Level_01"), std::string::npos) << error.what();
  }
  EXPECT_TRUE(log.Contains("Levels/Level_01: the first level cannot be loaded"));
}

TEST_F(LevelLoadingTest, WinningTheLastLevelSavesLevelOne) {
  GameScene::SaveLevelNumber(data.Path(), 5);
  GameScene game(data.Path());
  EXPECT_EQ(game.Hub().GetStartUI()->levelText->GetText(), "Level 5");
  VelkGames::LevelResult won{.win = true, .killedEnemies = 3, .allEnemy = 4};
  game.GamePlay().OnLevelPassed.Raise(won);
  EXPECT_EQ(game.Container().GetDataManager()->GetLevelData().number, 1);
  std::string finish = game.journal->GetLines().back();
  EXPECT_NE(finish.find("\"level_number\":1"), std::string::npos) << finish;
  game.Seconds(1.1f);
  EXPECT_EQ(game.Hub().GetWinUI()->levelNameText->GetText(), "Level5");
}

TEST_F(LevelLoadingTest, PrivacyPolicyOpensTheConfiguredAddressThroughTheDevice) {
  GameScene game(data.Path());
  game.Tap(*game.Hub().settingBtn);
  game.Tap(*game.Hub().settingUI->privacyPolicyButton);
  ASSERT_EQ(game.device->GetOpenRequests().size(), 1u);
  EXPECT_EQ(game.device->GetOpenRequests()[0].address,
            game.Container().GetConfig()->GetSettingsConfig().GetPrivacyPolicyURL());
  EXPECT_TRUE(game.device->GetOpenRequests()[0].accepted);
}

}  // namespace
