/*
 * Checks which level the game plays when the saved one is absent, damaged or too large, and what
 * it saves after a win. Tests write a level number into the data folder first, since the scene
 * reads it while it is being constructed. Damaged levels live in a temporary assets folder whose
 * other content is linked to the real assets. The captured log shows why a level was passed over,
 * while the start screen and the saved data show where play went on.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/data/JsonFile.h"
#include "GameScene.h"

namespace {

using game::test::GameScene;

class LevelLoadingTest : public testing::Test {
 protected:
  engine::testing::TempFolder data;
  // Captures from before the scene is built, so messages logged during construction can be
  // checked.
  engine::LogCapture log;
};

TEST_F(LevelLoadingTest, LevelPathsHaveAtLeastTwoDigits) {
  EXPECT_EQ(GameManager::LevelPath(1), "Levels/Level_01");
  EXPECT_EQ(GameManager::LevelPath(12), "Levels/Level_12");
  EXPECT_EQ(GameManager::LevelPath(100), "Levels/Level_100");
}

TEST_F(LevelLoadingTest, SavedLevelWithoutAResourceLogsAndPlaysLevelOne) {
  // A number past the last level, 20, falls back to level 1 rather than to the nearest one that
  // exists.
  GameScene::SaveLevelNumber(data.Path(), 21);
  GameScene game(data.Path());
  EXPECT_TRUE(log.Contains("Levels/Level_21"));
  EXPECT_EQ(game.Hub().GetStartUI()->levelText->GetText(), "Level 1");
  ASSERT_NE(game.Manager().levelManager.Get(), nullptr);
  EXPECT_EQ(game.Manager().GetLevelData().number, 1);
}

TEST_F(LevelLoadingTest, MissingFirstLevelIsAFatalErrorNamingIt) {
  engine::testing::TempFolder assets;
  // Everything but the levels is linked from the real assets, so the empty Levels folder made
  // below is the only thing that can stop the start.
  for (const char* folder : {"Config", "Templates", "Scenes", "Audio"}) {
    std::filesystem::create_directory_symlink(std::filesystem::path(RIVO_ASSETS_DIR) / folder, assets.Path() / folder);
  }
  std::filesystem::create_directory(assets.Path() / "Levels");
  try {
    // The constructor loads the scene and steps it, so the error has to come out of this line.
    GameScene game(data.Path(), assets.Path());
    FAIL() << "the game started without a first level";
  } catch (const engine::DataError& error) {
    EXPECT_NE(std::string(error.what()).find("Levels/Level_01"), std::string::npos) << error.what();
  }
  EXPECT_TRUE(log.Contains("Levels/Level_01: the first level cannot be loaded"));
}

// The game's assets with the level files copied, for one to be spoiled.
class SpoiledLevels {
 public:
  // Links the folders that stay unchanged but copies the levels, because writing through a link
  // would alter the real assets.
  SpoiledLevels() {
    for (const char* folder : {"Config", "Templates", "Scenes", "Audio"}) {
      std::filesystem::create_directory_symlink(std::filesystem::path(RIVO_ASSETS_DIR) / folder, assets.Path() / folder);
    }
    std::filesystem::copy(std::filesystem::path(RIVO_ASSETS_DIR) / "Levels", assets.Path() / "Levels");
  }
  // Level 3 gives Levels/Level_03.json under the temporary assets folder.
  std::filesystem::path File(int number) const { return assets.Path() / (GameManager::LevelPath(number) + ".json"); }
  // Scales the level's first block of enemies to (scale, 1, scale).
  void ScaleFirstBlock(int number, double scale) const {
    engine::Json level = engine::ReadJsonFile(File(number), "level");
    // Stands in for the list of an object without components, so the loop below runs zero times
    // and adds no key to the level.
    engine::Json empty = engine::Json::array();
    // Searches depth first, an object's own components before its children, and returns true at
    // the first enemy group so that later groups keep their scale. It is a std::function because a
    // lambda held in auto could not call itself by name here.
    std::function<bool(engine::Json&)> scaleBlock = [&](engine::Json& object) {
      for (engine::Json& component : object.contains("components") ? object["components"] : empty) {
        if (component["type"] != "EnemyGroupManager") continue;
        component["fields"]["isSingel"] = false;
        object["transform"]["localScale"] = {{"x", scale}, {"y", 1}, {"z", scale}};
        return true;
      }
      if (!object.contains("children")) return false;
      for (engine::Json& child : object["children"]) {
        if (scaleBlock(child)) return true;
      }
      return false;
    };
    // A failed assertion leaves only this method, before the file is written; the calling test
    // runs on with the level unchanged.
    ASSERT_TRUE(scaleBlock(level));
    engine::WriteJsonFile(File(number), level);
  }
  engine::testing::TempFolder assets;
};

// A broken saved level is passed over as if won: the saved number never goes back.
TEST_F(LevelLoadingTest, ABrokenSavedLevelIsPassedOverAndNoProgressIsLost) {
  struct Case {
    const char* name;
    int saved;
    std::function<void(const SpoiledLevels&)> spoil;
    // The level expected to load instead: the one after the saved number, or 1 when the last
    // level, 20, is broken.
    int played;
    const char* message;
  };
  const Case cases[] = {
      {"malformed file", 3, [](const SpoiledLevels& l) { std::ofstream(l.File(3), std::ios::trunc) << "{"; }, 4,
       "Levels/Level_03.json: malformed JSON"},
      {"missing file", 3, [](const SpoiledLevels& l) { std::filesystem::remove(l.File(3)); }, 4,
       "Levels/Level_03.json: cannot open"},
      {"a block of 1e6 by 1e6", 3, [](const SpoiledLevels& l) { l.ScaleFirstBlock(3, 1e6); }, 4,
       "enemies, more than the 500 a level may make"},
      {"a block of 300 by 300", 3, [](const SpoiledLevels& l) { l.ScaleFirstBlock(3, 300); }, 4,
       "its enemy group brings the level to 160000 enemies"},
      {"the last level broken goes on at the first", 20,
       [](const SpoiledLevels& l) { std::filesystem::remove(l.File(20)); }, 1, "Levels/Level_20.json: cannot open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::TempFolder folder;
    SpoiledLevels levels;
    c.spoil(levels);
    GameScene::SaveLevelNumber(folder.Path(), c.saved);
    // The capture is shared by all cases, so an earlier case's message could otherwise satisfy
    // this one.
    log.Clear();
    GameScene game(folder.Path(), levels.assets.Path());
    // Collected only to explain a failure, since the missing message alone would not show what was
    // logged.
    std::string errors;
    for (const engine::LogLine& line : log.Lines()) {
      if (line.level == engine::LogLevel::Error) errors += line.text + "\n";
    }
    EXPECT_TRUE(log.Contains(c.message)) << errors;
    EXPECT_TRUE(log.Contains("playing level " + std::to_string(c.played) + ", the next one that loads"));
    EXPECT_EQ(game.Hub().GetStartUI()->levelText->GetText(), "Level " + std::to_string(c.played));
    // An oversized block has to be refused before its enemies are made; building 160000 of them
    // would exceed this bound many times over.
    EXPECT_LE(game.world.GetObjectCount(), 20000u);

    VelkGames::LevelResult won{.win = true, .killedEnemies = 3, .allEnemy = 4};
    game.GamePlay().OnLevelPassed.Raise(won);
    // Progress continues from the level played, not the one saved: a save of 3 that played 4
    // becomes 5, and a save of 20 that played 1 becomes 2.
    EXPECT_EQ(game.Container().GetDataManager()->GetLevelData().number, c.played + 1);
  }
}

TEST_F(LevelLoadingTest, WinningTheLastLevelSavesLevelOne) {
  GameScene::SaveLevelNumber(data.Path(), 20);
  GameScene game(data.Path());
  EXPECT_EQ(game.Hub().GetStartUI()->levelText->GetText(), "Level 20");
  VelkGames::LevelResult won{.win = true, .killedEnemies = 3, .allEnemy = 4};
  game.GamePlay().OnLevelPassed.Raise(won);
  EXPECT_EQ(game.Container().GetDataManager()->GetLevelData().number, 1);
  std::string finish = game.journal->GetLines().back();
  // The journal carries the number saved after the win, already wrapped to 1, while the win screen
  // below still names level 20, the one just played.
  EXPECT_NE(finish.find("\"level_number\":1"), std::string::npos) << finish;
  game.Seconds(1.1f);
  EXPECT_EQ(game.Hub().GetWinUI()->levelNameText->GetText(), "Level20");
}

TEST_F(LevelLoadingTest, PrivacyPolicyOpensTheConfiguredAddressThroughTheDevice) {
  GameScene game(data.Path());
  game.Tap(*game.Hub().settingBtn);
  game.Tap(*game.Hub().settingUI->privacyPolicyButton);
  ASSERT_EQ(game.device->GetOpenRequests().size(), 1u);
  // The recording device keeps the request, so the address can be compared with the configuration.
  EXPECT_EQ(game.device->GetOpenRequests()[0].address,
            game.Container().GetConfig()->GetSettingsConfig().GetPrivacyPolicyURL());
  EXPECT_TRUE(game.device->GetOpenRequests()[0].accepted);
}

}  // namespace
