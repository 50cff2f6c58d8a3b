#include "app/Application.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/JsonFile.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/KeyValueStore.h"
#include "game/level/VibratorManager.h"
#include "game/services/analytics/AnalyticsJournal.h"
#include "game/services/analytics/StandardAnalyticsManager.h"
#include "game/ui/FPSText.h"

namespace rivo {
namespace {

namespace fs = std::filesystem;

class ApplicationTest : public testing::Test {
 protected:
  ApplicationTest() {
    std::string pattern = (fs::temp_directory_path() / "rivo-app-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    options.headless = true;
    options.frames = 1;
    options.dataDir = (folder / "data").string();
  }
  ~ApplicationTest() override { fs::remove_all(folder); }

  fs::path WriteScript(const std::string& text) {
    fs::path script = folder / "script.txt";
    std::ofstream(script) << text;
    return script;
  }

  fs::path folder;
  Options options;
};

TEST_F(ApplicationTest, HeadlessRunStopsAfterTheFramesOnTheFixedFrameTime) {
  options.frames = 30;
  options.seed = 7;
  options.scriptFile = WriteScript("# hold from frame 10\n10 down 5 6\n").string();
  options.screenWidth = 720;
  options.screenHeight = 1280;
  options.dumpUiFile = (folder / "ui.json").string();
  options.dumpStoreFile = (folder / "store.json").string();
  engine::LogCapture log;
  Application application(options);
  EXPECT_EQ(application.Run(), 0);
  for (const engine::LogLine& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;

  engine::World& world = *application.GetWorld();
  EXPECT_EQ(world.GetTime().frameCount, 30u);
  EXPECT_NEAR(world.GetTime().time, 0.5, 1e-4);
  EXPECT_EQ(world.GetSceneName(), "Game");
  EXPECT_TRUE(world.GetSystem<engine::Input>()->GetPointer());
  EXPECT_EQ(world.GetSystem<engine::Screen>()->GetWidth(), 720);
  EXPECT_NE(world.GetSystem<engine::PhysicsWorld>(), nullptr);
  engine::KeyValueStore* store = world.GetSystem<engine::KeyValueStore>();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetDatabasePath().parent_path(), folder / "data");

  // The dumps at exit: the start screen as it shows and the keys the first launch wrote.
  engine::Json ui = engine::ReadJsonFile(folder / "ui.json", "ui.json");
  EXPECT_TRUE(std::any_of(ui.begin(), ui.end(), [](const engine::Json& e) { return e.value("text", "") == "Level 1"; }))
      << ui.dump(1);
  engine::Json keys = engine::ReadJsonFile(folder / "store.json", "store.json");
  EXPECT_TRUE(keys.contains("UserID")) << keys.dump();
}

TEST_F(ApplicationTest, PlaysTheSceneNamedOnTheCommandLine) {
  options.scene = "RoadRun";
  options.frames = 5;
  engine::LogCapture log;
  Application application(options);
  ASSERT_EQ(application.Run(), 0);
  for (const engine::LogLine& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  EXPECT_EQ(application.GetWorld()->GetSceneName(), "RoadRun");
  EXPECT_NE(application.GetWorld()->Find("Course"), nullptr);
}

TEST_F(ApplicationTest, ASceneThatIsNotThereEndsTheRunWithStatus2NamingIt) {
  for (const char* name : {"Nope", "../Scenes/Game", "/etc/passwd"}) {
    options.scene = name;
    testing::internal::CaptureStderr();
    Application application(options);
    EXPECT_EQ(application.Run(), 2) << name;
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find(std::string("there is no scene '") + name + "'"), std::string::npos) << message;
    EXPECT_EQ(application.GetWorld(), nullptr);
  }
}

TEST_F(ApplicationTest, BuildsTheGameSceneFromTheAssetsRootWithEveryComponentSet) {
  // One component of each registration set the application makes, engine and game.
  fs::create_directories(folder / "assets" / "Scenes");
  std::ofstream(folder / "assets" / "Scenes" / "Game.json") << R"({"objects": [
    {"name": "Managers", "components": [
      {"type": "RivoDataManager"}, {"type": "VibratorManager"}, {"type": "StandardAnalyticsManager"},
      {"type": "Rigidbody", "fields": {"isKinematic": true}}, {"type": "Animator"}, {"type": "AudioSource"},
      {"type": "Camera"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}],
     "children": [{"name": "Fps", "components": [{"type": "RectTransform"}, {"type": "Text"}, {"type": "FPSText"}]}]}
  ]})";
  options.assetsRoot = folder / "assets";
  options.frames = 3;
  engine::LogCapture log;
  Application application(options);
  ASSERT_EQ(application.Run(), 0);

  engine::World& world = *application.GetWorld();
  for (const engine::LogLine& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  ASSERT_NE(world.Find("Managers"), nullptr);
  EXPECT_NE(world.Find("Managers")->GetComponent<VibratorManager>(), nullptr);
  EXPECT_NE(world.Find("Managers")->GetComponent<VelkGames::Analytics::StandardAnalyticsManager>(), nullptr);
  EXPECT_NE(world.Find("Canvas/Fps")->GetComponent<FPSText>(), nullptr);
  EXPECT_EQ(world.GetSystem<engine::Resources>()->GetRoot(), folder / "assets");
  auto* journal = world.GetSystem<VelkGames::Analytics::AnalyticsJournal>();
  ASSERT_NE(journal, nullptr);
  journal->Append("probe", {}, 0.0);
  EXPECT_TRUE(fs::exists(folder / "data" / "analytics.jsonl"));
}

TEST_F(ApplicationTest, BadInputsEndTheRunWithAMessageAndStatus) {
  struct Case {
    const char* name;
    std::string scriptText;
    std::string dataDir;
    std::string reportFile;  // with autoplay
    int status;
    const char* message;
  };
  std::ofstream(folder / "plain-file") << "not a folder";
  const Case cases[] = {
      {"malformed script", "10 tap 5 6\n", (folder / "data").string(), "", 2, "line 1"},
      {"data folder under a file", "", (folder / "plain-file" / "data").string(), "", 1, "plain-file"},
      {"report under a file", "", (folder / "data").string(), (folder / "plain-file" / "r.jsonl").string(), 1,
       "cannot write the report to"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    options.autoplay = !c.reportFile.empty();
    options.scriptFile = options.autoplay ? "" : WriteScript(c.scriptText).string();
    if (options.autoplay) options.reportFile = c.reportFile;
    options.dataDir = c.dataDir;
    testing::internal::CaptureStderr();
    EXPECT_EQ(Application(options).Run(), c.status);
    std::string error = testing::internal::GetCapturedStderr();
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

// The test never opens a window: no video driver of that name exists.
TEST_F(ApplicationTest, WindowBuildWithoutAVideoDeviceEndsWithStatus1AndSaysWhy) {
  options.headless = false;
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  engine::LogCapture log;
  EXPECT_EQ(Application(options).Run(), 1);
  unsetenv("SDL_VIDEODRIVER");
  EXPECT_TRUE(log.Contains("window: SDL:"));
}

}  // namespace
}  // namespace rivo
