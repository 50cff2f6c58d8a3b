/*
 * Runs StandardAnalyticsManager with its four providers and reads the results back from the
 * AnalyticsJournal as JSON. The fixture owns one world with a store, a device and a journal;
 * MakeManager adds a manager to it and calls Init. Managers made in one test share the store and
 * the journal, so a second one behaves like a later launch. Tests set values through GetParams,
 * call an event method and compare the names, order and members of the journal lines. A final test
 * covers EventParams and the text helpers.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <regex>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/storage/KeyValueStore.h"
#include "game/services/analytics/AnalyticsJournal.h"
#include "game/services/analytics/StandardAnalyticsManager.h"
#include "support/TempFolder.h"

namespace VelkGames::Analytics {
namespace {

using Json = nlohmann::ordered_json;

// The world is declared after the folder, so the store in it is gone before the folder is removed.
class StandardAnalyticsManagerTest : public ::testing::Test {
 protected:
  StandardAnalyticsManagerTest() {
    world_.AddSystem(engine::KeyValueStore::Open(folder_.Path()));
    world_.AddSystem(std::make_unique<engine::Device>());
    journal_ = &world_.AddSystem(std::make_unique<AnalyticsJournal>());
  }

  // Config and providers are set before Init. Called without a config, the asset holds a null
  // pointer, and the manager has to work with that too.
  StandardAnalyticsManager& MakeManager(std::shared_ptr<AnalyticsConfig> config = nullptr) {
    engine::GameObject& object = world_.CreateGameObject("Analytics");
    auto& manager = object.AddComponent<StandardAnalyticsManager>();
    manager.analyticsConfig = engine::Asset<AnalyticsConfig>("Config/Analytics", std::move(config));
    manager.SetProviders({&object.AddComponent<MetricsProvider>(), &object.AddComponent<AttributionProvider>(),
                          &object.AddComponent<CloudProvider>(), &object.AddComponent<PublisherProvider>()});
    manager.Init();
    return manager;
  }

  // Parses the whole journal in memory, so lines from earlier managers of the same test come
  // first.
  std::vector<Json> Lines() const {
    std::vector<Json> lines;
    for (const std::string& text : journal_->GetLines()) lines.push_back(Json::parse(text));
    return lines;
  }

  engine::testing::TempFolder folder_;
  engine::World world_{5};
  AnalyticsJournal* journal_ = nullptr;
};

TEST_F(StandardAnalyticsManagerTest, FirstLaunchMakesAnIdentityThatLaterLaunchesReuse) {
  StandardAnalyticsManager& first = MakeManager();
  const std::string id = first.GetParams().userId;
  // Eight digits, with leading zeros allowed, so the id has to be kept as text.
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9]{8}"))) << id;
  // The system clock is cut to whole days in UTC, so the manager has to record the UTC date as
  // well.
  auto today = std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
  TimeSpanData expected{int32_t(today.year()), int32_t(unsigned(today.month())), int32_t(unsigned(today.day()))};
  EXPECT_EQ(first.GetParams().userCreated, expected);

  // Same store, new manager: the id and date must come from what the first Init saved, not be made
  // again.
  StandardAnalyticsManager& second = MakeManager();
  EXPECT_EQ(second.GetParams().userId, id);
  EXPECT_EQ(second.GetParams().userCreated, expected);
  auto* store = world_.GetSystem<engine::KeyValueStore>();
  EXPECT_EQ(store->GetString("UserID"), id);
  // Comparing parsed values checks the saved members and their order without depending on spacing.
  EXPECT_EQ(Json::parse(store->GetString("UserCreated2")), Json::parse(engine::ToJsonText(expected)));
}

TEST_F(StandardAnalyticsManagerTest, LevelStartCarriesTheDefaultParametersWithZeroCoins) {
  StandardAnalyticsManager& manager = MakeManager();
  manager.GetParams().levelNumber = 3;
  manager.OnLevelStart();
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "level_start");
  const Json& params = lines[0]["parameters"];
  std::vector<std::string> names;
  for (auto& [name, value] : params.items()) names.push_back(name);
  // The JSON type keeps insertion order, so this checks the order in which the parameters were
  // added as well as their names.
  EXPECT_EQ(names, (std::vector<std::string>{"user_id", "user_created", "user_coins", "level_number", "app_version"}));
  EXPECT_EQ(params["user_coins"], 0);
  EXPECT_EQ(params["level_number"], 3);
  EXPECT_TRUE(std::regex_match(params["user_created"].get<std::string>(), std::regex(R"(\d\d/\d\d/\d{4})")));
  EXPECT_EQ(lines[1]["name"], "sdk.GameStarted");
  // The SDK line carries the level as text of at least two digits, while the event above has the
  // number 3.
  EXPECT_EQ(lines[1]["parameters"]["level"], "03");
}

// One row of the level finish table: the outcome, the config switch and the journal lines expected
// from them.
struct FinishCase {
  bool win;
  bool isWinLose;
  std::vector<std::string> names;        // journal lines in order
  std::string resultName, resultValue;   // extra member of the first finish event, if any
};

TEST_F(StandardAnalyticsManagerTest, LevelFinishSendsTheFinishAndResultEventsInOrder) {
  // With isWinLose on, a finish event carrying the result comes first, then the SDK line, then the
  // result event. With it off, just the result event is sent: level_finish for a win, level_fail
  // for a loss.
  const FinishCase cases[] = {
      {true, true, {"level_finish", "sdk.GameFinished", "level_finish"}, "level_finish", "win"},
      {false, true, {"level_finish", "sdk.GameFinished", "level_fail"}, "level_fail", "lose"},
      {true, false, {"level_finish"}, "", ""},
      {false, false, {"level_fail"}, "", ""},
  };
  for (const FinishCase& c : cases) {
    auto config = std::make_shared<AnalyticsConfig>();
    config->isWinLose = c.isWinLose;
    StandardAnalyticsManager& manager = MakeManager(config);
    manager.GetParams().levelNumber = 1;  // the level after the last one wraps to 1
    manager.GetParams().coins = 110;
    // The cases share one journal, so the lines of this case start at the count taken here.
    size_t before = journal_->GetLines().size();
    manager.OnLevelFinish(c.win);
    auto lines = Lines();
    std::vector<std::string> names;
    for (size_t i = before; i < lines.size(); ++i) names.push_back(lines[i]["name"]);
    SCOPED_TRACE(std::string(c.win ? "win" : "loss") + (c.isWinLose ? " with finish event" : " without"));
    EXPECT_EQ(names, c.names);
    const Json& first = lines[before]["parameters"];
    EXPECT_EQ(first["level_number"], 1);
    EXPECT_EQ(first["user_coins"], 110);
    // Rows without a result name expect a single line, so the reads at before + 1 and before + 2
    // would run past the end.
    if (!c.resultName.empty()) {
      EXPECT_EQ(first[c.resultName], c.resultValue);
      // Five default parameters and the result make six.
      EXPECT_EQ(first.size(), 6u);
      const Json& sdk = lines[before + 1]["parameters"];
      EXPECT_EQ(sdk["levelComplete"], c.win);
      // The score is the coin count, 110, and not a separate value.
      EXPECT_EQ(sdk["score"], 110.0);
      EXPECT_EQ(sdk["level"], "01");
      EXPECT_EQ(lines[before + 2]["parameters"].size(), 5u) << "the result event has no result member";
    }
  }
}

TEST_F(StandardAnalyticsManagerTest, AdActionWithoutPlacementSendsTheEmptyPlacementName) {
  auto config = std::make_shared<AnalyticsConfig>();
  config->emptyPlacementName = "none_given";
  StandardAnalyticsManager& manager = MakeManager(config);
  manager.OnVideoAdAction(AdEvent::video_ads_started, AdType::rewarded, "", AdResult::start);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["name"], "video_ads_started");
  const Json& params = lines[0]["parameters"];
  EXPECT_EQ(params["ad_type"], "rewarded");
  EXPECT_EQ(params["placement"], "none_given");
  EXPECT_EQ(params["result"], "start");
  // Just the type is checked; either connection state is accepted.
  EXPECT_TRUE(params["connection"].is_boolean());
  EXPECT_EQ(params.begin().key(), "ad_type") << "the ad members come before the default ones";
}

TEST(EventParams, AddingANameTwiceIsAnError) {
  EventParams params;
  params.Add("level_number", 1);
  EXPECT_THROW(params.Add("level_number", 2), std::invalid_argument);
  EXPECT_EQ(LevelText(3), "03");
  EXPECT_EQ(LevelText(12), "12");
  EXPECT_EQ(LevelText(100), "100");
  // The input is year, month, day, but the text puts the day first and pads both parts to two
  // digits.
  EXPECT_EQ(FormatDay({2021, 3, 5}), "05/03/2021");
}

}  // namespace
}  // namespace VelkGames::Analytics
