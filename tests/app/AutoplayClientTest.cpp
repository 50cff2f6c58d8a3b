#include "app/AutoplayClient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/Application.h"
#include "engine/core/World.h"
#include "engine/data/JsonFile.h"
#include "engine/data/Resources.h"
#include "game/characters/PlayerManager.h"
#include "game/core/config/RivoPlayerConfig.h"
#include "game/flow/GameScene.h"
#include "support/TempFolder.h"

namespace rivo {
namespace {

namespace fs = std::filesystem;
using engine::Json;

constexpr int kMaxLevels = 20;  // the scene's game manager
constexpr int kWinCoins = 55;

class AutoplayClientTest : public testing::Test {
 protected:
  // Plays `levels` attempts with the real scene; returns the exit status, report lines in `lines`.
  int Autoplay(const fs::path& data, uint32_t levels, std::vector<Json>& lines, float maxSeconds = 600.0f,
               const fs::path& storeDump = {}, std::optional<float> skill = std::nullopt, uint64_t seed = 1) {
    Options options;
    options.headless = true;
    options.autoplay = true;
    options.seed = seed;
    options.skill = skill;
    options.levels = levels;
    options.maxGameSeconds = maxSeconds;
    options.dataDir = data.string();
    options.reportFile = (folder.Path() / "report.jsonl").string();
    options.dumpStoreFile = storeDump.string();
    int status = Application(options).Run();
    lines.clear();
    std::ifstream report(*options.reportFile);
    lastReport.clear();
    for (std::string line; std::getline(report, line);) {
      lines.push_back(Json::parse(line));
      lastReport += line + "\n";
    }
    return status;
  }

  // The text of the last run's report, byte for byte.
  std::string lastReport;

  engine::testing::TempFolder folder;
};

TEST_F(AutoplayClientTest, PlaysAttemptsThroughThePointerAndReportsWhatTheScreensShowed) {
  engine::World configWorld;
  auto config = configWorld.AddSystem(std::make_unique<engine::Resources>(configWorld))
                    .LoadAsset<RivoPlayerConfig>("Config/RivoPlayerConfig");
  ASSERT_TRUE(config);

  std::vector<Json> first;
  ASSERT_EQ(Autoplay(folder.Path() / "data", 2, first), 0);
  std::vector<Json> continued;
  ASSERT_EQ(Autoplay(folder.Path() / "data", 1, continued, 600.0f, folder.Path() / "store.json"), 0);
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(continued.size(), 1u);

  // Levels follow the saved progression and coins the purchases and wins, across both runs.
  int level = 1;
  int coins = config->GetCoins();
  std::map<std::string, int> nextIndex;
  std::vector<Json> all = first;
  all.push_back(continued[0]);
  for (size_t i = 0; i < all.size(); ++i) {
    const Json& line = all[i];
    SCOPED_TRACE(line.dump());
    EXPECT_EQ(line["attempt"], i < 2 ? i + 1 : 1);
    EXPECT_EQ(line["level"], level);
    EXPECT_EQ(line["timeout"], false);
    EXPECT_GT(line["allEnemy"].get<int>(), 0);
    EXPECT_GT(line["gameTime"].get<float>(), 3.0f);  // the 2 s result delay and the 1 s screen delay at least
    EXPECT_GT(line["frames"].get<int>(), line["gameTime"].get<float>() * 60);
    for (const Json& name : line["upgrades"]) {
      const auto& table = config->GetHookUpgrateData().GetCurrentProps(name.get<std::string>()).propsDatas;
      int& index = nextIndex.try_emplace(name.get<std::string>(), 1).first->second;
      coins -= static_cast<int>(table.at(index++).cost);
    }
    const bool won = line["win"];
    if (won) {
      EXPECT_GT(line["killedEnemies"].get<int>() * 2, line["allEnemy"].get<int>());
      coins += kWinCoins;
      level = level % kMaxLevels + 1;
    }
    EXPECT_EQ(line["coins"], coins);
  }
  EXPECT_EQ(first[0]["win"], true);  // a fresh player wins the first level
  Json store = engine::ReadJsonFile(folder.Path() / "store.json", "store.json");
  EXPECT_EQ(Json::parse(store["LevelKey"].get<std::string>())["number"], level);
  EXPECT_EQ(Json::parse(store["PlayerData"].get<std::string>())["coins"], coins);

  // The same seed on a fresh folder plays the same first attempt.
  std::vector<Json> again;
  ASSERT_EQ(Autoplay(folder.Path() / "fresh", 1, again), 0);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0], first[0]);
}

// The drag tutorial shows on the first launch only: the first attempt's in-game screen has the
// hand, later ones (the progress saved) do not.
TEST_F(AutoplayClientTest, DumpsTheUiOfEachAttemptAsItsPlayBegins) {
  Options options;
  options.headless = true;
  options.autoplay = true;
  options.seed = 1;
  options.levels = 3;
  options.dataDir = (folder.Path() / "data").string();
  options.reportFile = (folder.Path() / "report.jsonl").string();
  options.dumpUiAttemptsDir = (folder.Path() / "ui").string();
  ASSERT_EQ(Application(options).Run(), 0);
  for (int attempt = 1; attempt <= 3; ++attempt) {
    SCOPED_TRACE(attempt);
    const Json ui = engine::ReadJsonFile(folder.Path() / "ui" / ("attempt-" + std::to_string(attempt) + ".json"), "ui");
    bool hand = false, inGame = false;
    for (const Json& element : ui) {
      const std::string path = element["path"];
      hand = hand || path.ends_with("/TutorialHand");
      inGame = inGame || path == "Canvas/GameScreen";
    }
    EXPECT_TRUE(inGame) << ui.dump(1);
    EXPECT_EQ(hand, attempt == 1) << ui.dump(1);
  }
}

TEST_F(AutoplayClientTest, AUiDumpThatCannotBeWrittenFailsTheRun) {
  std::ofstream(folder.Path() / "taken") << "a file, not a folder";
  Options options;
  options.headless = true;
  options.autoplay = true;
  options.seed = 1;
  options.dataDir = (folder.Path() / "data").string();
  options.reportFile = (folder.Path() / "report.jsonl").string();
  options.dumpUiAttemptsDir = (folder.Path() / "taken").string();
  EXPECT_EQ(Application(options).Run(), 1);
}

TEST_F(AutoplayClientTest, TheSameSeedAndSkillGiveTheSameReportByteForByte) {
  struct Run {
    float skill;
    uint64_t seed;
  };
  // A weak player loses now and then, so three attempts cover a loss, a retry and the shop.
  const Run runs[] = {{0.0f, 3}, {0.5f, 3}, {0.5f, 4}};
  std::vector<std::string> reports;
  for (const Run& run : runs) {
    std::vector<Json> lines;
    std::string first;
    for (int repeat = 0; repeat < 2; ++repeat) {
      const fs::path data = folder.Path() / ("data" + std::to_string(reports.size()) + "_" + std::to_string(repeat));
      ASSERT_EQ(Autoplay(data, 3, lines, 600.0f, {}, run.skill, run.seed), 0);
      ASSERT_EQ(lines.size(), 3u);
      if (repeat == 0) first = lastReport;
    }
    SCOPED_TRACE(first);
    EXPECT_EQ(lastReport, first);
    reports.push_back(first);
  }
  // The skill and the seed both reach the player's choices.
  EXPECT_NE(reports[0], reports[1]);
  EXPECT_NE(reports[1], reports[2]);
}

TEST_F(AutoplayClientTest, AStuckAttemptIsReportedAsTimeoutAndEndsTheRunWithStatus1) {
  std::vector<Json> lines;
  EXPECT_EQ(Autoplay(folder.Path() / "data", 3, lines, 4.0f), 1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["attempt"], 1);
  EXPECT_EQ(lines[0]["level"], 1);
  EXPECT_EQ(lines[0]["timeout"], true);
  EXPECT_EQ(lines[0]["win"], false);
  EXPECT_EQ(lines[0]["frames"], 4 * 60);
}

TEST_F(AutoplayClientTest, ALostAttemptIsContinuedFromTheLoseScreenAtTheSameLevel) {
  game::test::GameScene game(folder.Path() / "data");
  const int startCoins = game.Player().coins;
  std::vector<AttemptReport> reports;
  AutoplayClient::Settings settings;
  settings.attempts = 2;
  AutoplayClient client(game.world, *game.pointer, settings, [&](AttemptReport& r) { reports.push_back(r); });
  bool killed = false;
  for (int frame = 0; frame < 60 * 120 && !client.IsDone(); ++frame) {
    client.BeforeFrame();
    // The hero dies as soon as the first run is under way.
    if (!killed && game.GamePlay().onStart) {
      game.GamePlay().GetPlayerManager()->OnKilled.Raise();
      killed = true;
    }
    game.world.Step(game::test::GameScene::kFrame);
  }
  ASSERT_TRUE(client.IsDone());
  EXPECT_FALSE(client.HasTimedOut());
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].attempt, 1);
  EXPECT_EQ(reports[0].level, 1);
  EXPECT_FALSE(reports[0].win);
  EXPECT_FALSE(reports[0].timeout);
  ASSERT_EQ(reports[0].upgrades.size(), 1u);  // the start coins buy one first step
  EXPECT_LT(reports[0].coins, startCoins);     // paid, and nothing credited for a loss
  EXPECT_EQ(reports[1].attempt, 2);
  EXPECT_EQ(reports[1].level, 1);
  EXPECT_TRUE(reports[1].win);
  EXPECT_EQ(reports[1].coins, reports[0].coins + 55);
}

}  // namespace
}  // namespace rivo
