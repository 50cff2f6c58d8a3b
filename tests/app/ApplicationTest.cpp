/*
 * Runs the whole application inside the test process and checks its exit status, its messages on
 * stderr and the world and files it leaves behind. Each test changes the fixture's options, builds
 * an Application from them and calls Run. Headless tests run the real frame loop; window tests
 * hand in a small runner in place of the window loop. Tests that need other assets write or copy
 * them into the fixture's temporary folder.
 */
#include "app/Application.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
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
#include "support/TempFolder.h"

namespace rivo {
namespace {

namespace fs = std::filesystem;

class ApplicationTest : public testing::Test {
 protected:
  // The defaults are one frame without a window, with the data folder kept inside the temporary
  // folder.
  ApplicationTest() {
    options.headless = true;
    options.frames = 1;
    options.dataDir = (folder / "data").string();
  }

  // Each call overwrites the same file. The unnamed stream closes at the end of its statement, so
  // the text is on disk before the path is returned.
  fs::path WriteScript(const std::string& text) {
    fs::path script = folder / "script.txt";
    std::ofstream(script) << text;
    return script;
  }

  // Must stay above folder, whose initializer calls temp.Path(); members are initialized in the
  // order they are declared.
  engine::testing::TempFolder temp;
  fs::path folder = temp.Path();
  Options options;
};

TEST_F(ApplicationTest, HeadlessRunStopsAfterTheFramesOnTheFixedFrameTime) {
  options.frames = 30;
  options.seed = 7;
  // The pointer goes down at frame 10 and no line releases it, so it must still be held when the
  // run ends at frame 30.
  options.scriptFile = WriteScript("# hold from frame 10\n10 down 5 6\n").string();
  options.screenWidth = 720;
  options.screenHeight = 1280;
  options.dumpUiFile = (folder / "ui.json").string();
  options.dumpStoreFile = (folder / "store.json").string();
  // Made before the application so that lines logged during its construction are caught as well.
  engine::LogCapture log;
  Application application(options);
  EXPECT_EQ(application.Run(), 0);
  for (const engine::LogLine& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;

  engine::World& world = *application.GetWorld();
  EXPECT_EQ(world.GetTime().frameCount, 30u);
  // 30 frames at 60 per second make half a second of game time, however long the run really took.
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
  // Looks for the label anywhere in the dump, so the order of its entries does not matter.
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
  // An object from the scene shows that its contents were built and not just its name taken over.
  EXPECT_NE(application.GetWorld()->Find("Course"), nullptr);
}

TEST_F(ApplicationTest, ASceneThatIsNotThereEndsTheRunWithStatus2NamingIt) {
  // An unknown name, a relative path that leads to an existing scene and an absolute path must all
  // be refused in the same way: a scene is chosen by name, not by path.
  for (const char* name : {"Nope", "../Scenes/Game", "/etc/passwd"}) {
    options.scene = name;
    // Capture starts before the constructor, so a message written there would count too.
    testing::internal::CaptureStderr();
    Application application(options);
    EXPECT_EQ(application.Run(), 2) << name;
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find(std::string("there is no scene '") + name + "'"), std::string::npos) << message;
    // The name is refused before any world is made.
    EXPECT_EQ(application.GetWorld(), nullptr);
  }
}

TEST_F(ApplicationTest, BuildsTheGameSceneFromTheAssetsRootWithEveryComponentSet) {
  // One component of each registration set the application makes, engine and game.
  fs::create_directories(folder / "assets" / "Scenes");
  // A minimal scene in place of the game's own. The Fps object is a child of Canvas, which is why
  // it is found below by the path "Canvas/Fps".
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
  // An assertion, because the next lines call through this pointer; a failure stops the test here
  // instead of crashing it.
  ASSERT_NE(world.Find("Managers"), nullptr);
  EXPECT_NE(world.Find("Managers")->GetComponent<VibratorManager>(), nullptr);
  EXPECT_NE(world.Find("Managers")->GetComponent<VelkGames::Analytics::StandardAnalyticsManager>(), nullptr);
  EXPECT_NE(world.Find("Canvas/Fps")->GetComponent<FPSText>(), nullptr);
  EXPECT_EQ(world.GetSystem<engine::Resources>()->GetRoot(), folder / "assets");
  auto* journal = world.GetSystem<VelkGames::Analytics::AnalyticsJournal>();
  ASSERT_NE(journal, nullptr);
  // The file must exist as soon as Append returns, while the application is still alive, so the
  // check does not rely on a write at shutdown.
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
  // A path below a regular file cannot be created, whatever rights the user running the test has.
  std::ofstream(folder / "plain-file") << "not a folder";
  // Bad script text ends with status 2, while files or folders that cannot be written end with
  // status 1.
  const Case cases[] = {
      {"malformed script", "10 tap 5 6\n", (folder / "data").string(), "", 2, "line 1"},
      {"data folder under a file", "", (folder / "plain-file" / "data").string(), "", 1, "plain-file"},
      {"report under a file", "", (folder / "data").string(), (folder / "plain-file" / "r.jsonl").string(), 1,
       "cannot write the report to"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the last case names a report, so it alone runs with autoplay and without a script; the
    // second case gets an empty script file.
    options.autoplay = !c.reportFile.empty();
    options.scriptFile = options.autoplay ? "" : WriteScript(c.scriptText).string();
    if (options.autoplay) options.reportFile = c.reportFile;
    options.dataDir = c.dataDir;
    testing::internal::CaptureStderr();
    // The unnamed Application is destroyed at the end of this statement, so anything it prints
    // while closing down is captured as well.
    EXPECT_EQ(Application(options).Run(), c.status);
    std::string error = testing::internal::GetCapturedStderr();
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

// Writes a value to the store, then gets a stop signal: on its first frame while the scene is
// still being built (and then stalls there, as a huge level would), or in its fifth Update.
class SignalledRun : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override {
    v("stallWhileLoading", stallWhileLoading);
    v("saveFirst", saveFirst);
  }
  void Awake() override {
    auto& store = *GetWorld().GetSystem<engine::KeyValueStore>();
    store.SetString("Probe", "kept");
    // The stalled case needs this: its run is cut off inside the frame, so only what was saved
    // before the signal is expected to last.
    if (saveFirst) store.Save();
    if (!stallWhileLoading) return;
    std::raise(SIGTERM);
    // Keeps the frame busy for up to five seconds after the signal, so the run cannot reach the
    // end of the frame promptly and stop there.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until) {
    }
  }
  void Update() override {
    // The equality makes it fire once; a sixth Update, if there is one, raises nothing.
    if (++updates == 5) std::raise(SIGINT);
  }
  bool stallWhileLoading = false;
  bool saveFirst = false;
  int updates = 0;
};

TEST_F(ApplicationTest, AStopSignalEndsTheRunWithStatus1AndKeepsWhatWasSaved) {
  // The scene files below name the component by this string, so it has to be registered before the
  // first run.
  engine::ComponentRegistry::Instance().Add<SignalledRun>("TestSignalledRun");
  struct Case {
    const char* name;
    const char* fields;
    const char* message;
  };
  const Case cases[] = {
      {"between frames: unsaved writes are saved on the way out", "{}", "rivo: stopped by SIGINT before the run was done"},
      {"in the middle of a load", R"({"stallWhileLoading": true, "saveFirst": true})",
       "rivo: stopped by a signal in the middle of a frame"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the store of the case before, whose "kept" would otherwise satisfy the check at the
    // end.
    fs::remove_all(folder / "data");
    fs::create_directories(folder / "assets" / "Scenes");
    // The case's fields are pasted in as raw JSON, so each must be a complete object, even if it
    // is just {}.
    std::ofstream(folder / "assets" / "Scenes" / "Game.json", std::ios::trunc)
        << R"({"objects": [{"name": "Run", "components": [{"type": "TestSignalledRun", "fields": )" << c.fields
        << "}]}]}";
    options.assetsRoot = folder / "assets";
    // Far more frames than the test needs, so that the signal ends the run and not the frame
    // count.
    options.frames = 1000000;
    // EXPECT_EXIT runs this in a child process, so neither the signal nor the exit ends the test
    // program. The message is matched against the child's stderr.
    EXPECT_EXIT(std::exit(Application(options).Run()), testing::ExitedWithCode(1), c.message);
    // The child's memory is gone by now, so the value can only come from what it wrote to disk.
    auto store = engine::KeyValueStore::Open(folder / "data");
    EXPECT_EQ(store->GetString("Probe"), "kept");
  }
}

// The game's scene file with one member changed.
void EditScene(const fs::path& assets, const std::string& object, const std::string& component,
               const std::string& member, const engine::Json& value) {
  fs::path file = assets / "Scenes" / "Game.json";
  engine::Json scene = engine::ReadJsonFile(file, "Game.json");
  for (engine::Json& root : scene["objects"]) {
    // Only top-level objects are searched. A name or type that matches nothing leaves the scene as
    // it was, and the test then fails for want of the expected message.
    if (root["name"] != object) continue;
    for (engine::Json& entry : root["components"]) {
      if (entry["type"] == component) entry["fields"][member] = value;
    }
  }
  engine::WriteJsonFile(file, scene);
}

// A copy of the game's assets with one fault; every one stops the game at once with status 1.
TEST_F(ApplicationTest, AGameThatCannotStartEndsAtOnceWithStatus1AndSaysWhy) {
  struct Case {
    const char* name;
    // Gets a fresh copy of the assets and puts exactly one fault into it.
    std::function<void(const fs::path& assets)> spoil;
    const char* message;
  };
  const Case cases[] = {
      {"empty scene file", [](const fs::path& a) { std::ofstream(a / "Scenes" / "Game.json", std::ios::trunc); },
       "scene 'Game' is not built: Scenes/Game.json: malformed JSON"},
      {"unresolvable member",
       [](const fs::path& a) {
         // The value becomes the JSON object {"path": "Nowhere"}, a reference to an object that
         // the scene does not have.
         EditScene(a, "Managers", "RivoManagersContainer", "gamePlayManager", {{"path", "Nowhere"}});
       },
       "no object at path 'Nowhere'"},
      {"missing config file", [](const fs::path& a) { fs::remove(a / "Config" / "RivoGameConfig.json"); },
       "Config/RivoGameConfig.json: cannot open"},
      {"first level missing", [](const fs::path& a) { fs::remove(a / "Levels" / "Level_01.json"); },
       "Levels/Level_01: the first level cannot be loaded"},
      {"scene reference unset",
       [](const fs::path& a) { EditScene(a, "Managers", "RivoManagersContainer", "gamePlayManager", nullptr); },
       "the scene leaves unset: container.gamePlayManager"},
  };
  for (const Case& c : cases) {
    // Each fault is tried both as a plain run and under autoplay, which must stop in the same way.
    for (bool autoplay : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (autoplay ? ", autoplay" : ""));
      fs::path assets = folder / "assets";
      // The fault of the previous round is still in the folder, so the assets are copied anew each
      // time.
      fs::remove_all(assets);
      fs::copy(RIVO_ASSETS_DIR, assets, fs::copy_options::recursive);
      c.spoil(assets);
      options.assetsRoot = assets;
      options.autoplay = autoplay;
      // Autoplay gets no frame limit and has to stop by itself; the plain run could go on to frame
      // 600.
      options.frames = autoplay ? std::nullopt : std::optional<uint64_t>(600);
      // Reset to nothing for plain runs, because options carries over from one round to the next.
      options.reportFile = autoplay ? std::optional<std::string>((folder / "report.jsonl").string()) : std::nullopt;
      testing::internal::CaptureStderr();
      Application application(options);
      EXPECT_EQ(application.Run(), 1);
      std::string error = testing::internal::GetCapturedStderr();
      EXPECT_NE(error.find("rivo: cannot play: "), std::string::npos) << error;
      EXPECT_NE(error.find(c.message), std::string::npos) << error;
      // Stopping by frame 3 is what "at once" means here. Unlike an unknown scene name, these
      // faults leave a world to ask.
      EXPECT_LE(application.GetWorld()->GetTime().frameCount, 3u);
    }
  }
}

// The program hands its window loop in; the app passes the run's settings and the building of its
// world on (the loop builds it while the window opens) and keeps the result.
TEST_F(ApplicationTest, WindowRunGoesThroughTheRunnerTheProgramHandsIn) {
  options.headless = false;
  options.frames = 3;
  options.screenWidth = 720;
  engine::WindowLoopSettings seen;
  engine::World* built = nullptr;
  // Does what a window loop would, without a window: it notes the settings, builds the world and
  // steps it.
  auto runner = [&](const engine::WorldBuilder& build, const engine::WindowLoopSettings& settings,
                    const volatile std::sig_atomic_t&) {
    seen = settings;
    // The address is kept so that the test can tell whether the application holds this very world
    // and not a second one.
    built = &build();
    built->StepFrames(3);
    return engine::WindowLoopResult{.status = 0, .frames = 3};
  };
  Application application(options, runner);
  EXPECT_EQ(application.Run(), 0);
  EXPECT_EQ(seen.logicalWidth, 720);
  EXPECT_EQ(seen.frames, std::optional<uint64_t>(3));
  // Also guards the next line: if the two differ, the test stops before it uses the pointer.
  ASSERT_EQ(built, application.GetWorld());
  EXPECT_EQ(built->GetSceneName(), "Game");
}

// A counted or scripted run steps fixed game time, so its screenshot is the same every time; a
// played one follows the clock.
TEST_F(ApplicationTest, WindowRunStepsFixedTimeOnlyWhenItsFramesAreCountedOrScripted) {
  // The same step as in headless runs, taken from the application's constant so that the two
  // cannot drift apart.
  const std::optional<float> fixed(Application::kHeadlessFrameSeconds);
  const fs::path script = folder / "tap.txt";
  std::ofstream(script) << "1 down 10 10\n2 up 10 10\n";
  struct Case {
    std::optional<uint64_t> frames;
    std::string script;
    std::optional<float> frameSeconds;
  } cases[] = {{3, "", fixed}, {std::nullopt, script.string(), fixed}, {std::nullopt, "", std::nullopt}};
  for (const Case& c : cases) {
    options.headless = false;
    options.frames = c.frames;
    options.scriptFile = c.script;
    // Starts at a value that no case expects. Had it started empty, the played case would pass
    // even if the runner were never called.
    std::optional<float> seen = 1.0f;
    auto runner = [&](const engine::WorldBuilder& build, const engine::WindowLoopSettings& settings,
                      const volatile std::sig_atomic_t&) {
      seen = settings.fixedFrameSeconds;
      build();
      return engine::WindowLoopResult{};
    };
    EXPECT_EQ(Application(options, runner).Run(), 0);
    // The label after the check names the kind of run that failed: counted frames, a script or a
    // played one.
    EXPECT_EQ(seen, c.frameSeconds) << (c.frames ? "frames" : c.script.empty() ? "played" : "script");
  }
}

// Options that cannot play fail before a window would open.
TEST_F(ApplicationTest, WindowRunWithBadOptionsNeverReachesTheRunner) {
  options.headless = false;
  options.scene = "NoSuchScene";
  // Set only inside the runner, so it shows whether the application got as far as opening a
  // window.
  bool ran = false;
  auto runner = [&ran](const engine::WorldBuilder&, const engine::WindowLoopSettings&, const volatile std::sig_atomic_t&) {
    ran = true;
    return engine::WindowLoopResult{};
  };
  testing::internal::CaptureStderr();
  // The same status and message as a headless run gives for an unknown scene.
  EXPECT_EQ(Application(options, runner).Run(), 2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("there is no scene 'NoSuchScene'"), std::string::npos);
  EXPECT_FALSE(ran);
}

TEST_F(ApplicationTest, WindowRunWithoutARunnerEndsWithStatus1AndSaysWhy) {
  options.headless = false;
  testing::internal::CaptureStderr();
  // With no second argument there is nothing to run a window with, and Run must report that
  // instead of falling back to a headless run.
  EXPECT_EQ(Application(options).Run(), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no window"), std::string::npos);
}

}  // namespace
}  // namespace rivo
