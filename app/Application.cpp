/*
 * Runs the game from parsed options to an exit status. Run validates the options first, then hands
 * over to Play or Autoplay, which build the world and step it either in a plain headless loop or
 * through the injected window runner. Both paths leave their results in shared members: the world,
 * the frame count and the failure text. Once the loop ends, Run reads these to save the store,
 * choose the message and status, and write the requested dumps. CheckOptions must come before
 * BuildWorld, which consumes the pointer script and uses the data folder prepared there.
 */
#include "app/Application.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

#include "app/AutoplayClient.h"
#include "app/PageProbe.h"
#include "app/StopSignals.h"
#include "app/StoreDump.h"
#include "app/UiDump.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/AssetPath.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFiles.h"
#include "engine/device/Device.h"
#include "engine/device/RecordingDevice.h"
#include "engine/device/SystemDevice.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Visibility.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFonts.h"
#include "game/core/AllComponents.h"
#include "game/services/analytics/AnalyticsJournal.h"

namespace rivo {
namespace {

// Joins two 32-bit draws into one 64-bit seed: the first is shifted into the upper half, the
// second fills the lower.
uint64_t FreshSeed() {
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

}  // namespace

Application::Application(Options options, engine::WindowRunner windowRunner)
    : options_(std::move(options)), windowRunner_(std::move(windowRunner)) {}

Application::~Application() {
  // Reset by hand because members are destroyed only after this body, which would put the world's
  // teardown after Disarm.
  world_.reset();  // still within the grace period of a stop signal
  StopSignals::Disarm();
}

// Zero when the world can be built, else the exit status. Quick, so a run that cannot play fails
// before a window opens.
int Application::CheckOptions() {
  // Created even without a script file: Input takes ownership of it later, and autoplay feeds its
  // taps and drags through the same object.
  script_ = std::make_unique<engine::ScriptedPointer>();
  if (!options_.scriptFile.empty()) {
    try {
      for (const engine::ScriptedPointerEvent& event : engine::ScriptedPointer::LoadFile(options_.scriptFile)) script_->Add(event);
    } catch (const engine::DataError& error) {
      std::cerr << "rivo: " << error.what() << "\n";
      return 2;
    }
  }

  // Named on the command line, so it must stay a plain file name under the assets root.
  const std::string scenePath = "Scenes/" + options_.scene;
  // The path check comes first, so a name it rejects never reaches the file system.
  if (!engine::IsAssetPath(scenePath) || !std::filesystem::is_regular_file(options_.assetsRoot / (scenePath + ".json"))) {
    std::cerr << "rivo: there is no scene '" << options_.scene << "' (looked for " << scenePath << ".json under "
              << options_.assetsRoot.string() << ")\n";
    return 2;
  }

  try {
    dataFolder_ = engine::DataFolder::Prepare(options_.dataDir);
  } catch (const engine::DataFolderError& error) {
    std::cerr << "rivo: " << error.what() << "\n";
    return 1;
  }
  return 0;
}

engine::World& Application::BuildWorld() {
  RegisterAllComponents();

  // The seed is logged even when drawn at random, so the same run can be repeated by passing it as
  // an option.
  seed_ = options_.seed ? *options_.seed : FreshSeed();
  engine::Log::Info("seed ", seed_);
  world_ = std::make_unique<engine::World>(seed_);
  // Input first: the event system and everything else read this frame's pointer.
  pointer_ = script_.get();
  // The move empties script_, so pointer_ had to be taken just before it. A second BuildWorld
  // would need CheckOptions to run again first.
  world_->AddSystem(std::make_unique<engine::Input>(std::move(script_)));
  world_->AddSystem(std::make_unique<engine::EventSystem>());
  world_->AddSystem(std::make_unique<engine::Screen>(options_.screenWidth, options_.screenHeight));
  world_->AddSystem(std::make_unique<engine::UiFonts>());
  // Headless runs only record what they ask of the device; a window opens addresses for real.
  std::unique_ptr<engine::DeviceServices> device;
  if (options_.headless) device = std::make_unique<engine::RecordingDevice>(); else device = engine::MakeSystemDevice();
  world_->AddSystem(std::make_unique<engine::Device>(std::move(device)));
  world_->AddSystem(engine::KeyValueStore::Open(dataFolder_));
  world_->AddSystem(std::make_unique<engine::PhysicsWorld>());
  // Nothing draws a headless world: poses that only show are not sampled.
  world_->AddSystem(std::make_unique<engine::AnimationSystem>()).SetDrawn(!options_.headless);
  world_->AddSystem(std::make_unique<engine::AudioSystem>());
  world_->AddSystem(std::make_unique<VelkGames::Analytics::AnalyticsJournal>(
      dataFolder_ / VelkGames::Analytics::AnalyticsJournal::kFileName));
  auto& resources = world_->AddSystem(std::make_unique<engine::Resources>(*world_, options_.assetsRoot));
  // What the cameras see decides which poses are sampled; nothing is seen where nothing draws.
  if (!options_.headless) world_->AddSystem(std::make_unique<engine::Visibility>(*world_));
  // A scene that fails to build does not throw through the frame loop. The message is kept and a
  // stop requested, so Continues turns false and Run reports the text.
  engine::InstallSceneBuilder(*world_, resources, [this](const std::string& message) {
    failure_ = message;
    StopSignals::Request();
  });
  world_->LoadScene(options_.scene);
  // In a window this runs while the window opens: the first frame then only builds the scene.
  resources.ReadSceneAhead(options_.scene);
  PageProbe::Expose(*world_);
  return *world_;
}

int Application::Run() {
  StopSignals::ClearRequest();
  StopSignals::Install();
  // Any nonzero status leaves here, before a world exists, so nothing is saved or dumped.
  if (int status = CheckOptions()) return status;

  int status = 0;
  try {
    status = options_.autoplay ? Autoplay() : Play();
  } catch (const engine::DataError& error) {  // a game that cannot start throws from its Start
    failure_ = error.what();
  }
  if (!world_) return status;  // no window to play in
  engine::Log::Info("ran ", frames_, " frames, ", world_->GetTime().time, " seconds of game time");
  // Saved before the outcome is judged, so progress is kept for failed and interrupted runs too.
  if (auto* store = world_->GetSystem<engine::KeyValueStore>()) store->Save();
  // Tested ahead of the signal because a failed scene build also requests a stop; the cause is
  // what should be printed.
  if (!failure_.empty()) {
    std::cerr << "rivo: cannot play: " << failure_ << "\n";
    status = 1;
  } else if (int signal = StopSignals::Received()) {
    std::cerr << "rivo: stopped by " << StopSignals::Name(signal) << " before the run was done\n";
    status = 1;
  }
  // The dumps are written even after a failure, but their status counts only if nothing went wrong
  // earlier.
  if (int dumpStatus = WriteDumps(); status == 0) status = dumpStatus;
  return status;
}

// Checked before each frame: a limit of 3 lets frames run at counts 0, 1 and 2, and a limit of 0
// runs none. No limit means only a stop ends the loop.
bool Application::Continues() const {
  return !StopSignals::Flag() && (!options_.frames || frames_ < *options_.frames);
}

void Application::StepFrame() {
  world_->Step(kHeadlessFrameSeconds);
  ++frames_;
}

// A scripted or counted run plays the same game time every time, so frame N always looks the same.
bool Application::StepsFixedTime() const { return !options_.scriptFile.empty() || options_.frames.has_value(); }

int Application::Play() {
  if (!options_.headless) {
    // Built while the window opens.
    engine::WindowLoopResult result = RunWindow(
        [this]() -> engine::World& { return BuildWorld(); },
        {.logicalWidth = options_.screenWidth, .logicalHeight = options_.screenHeight, .frames = options_.frames,
         .screenshot = options_.screenshotFile, .windowPointer = options_.scriptFile.empty(),
         .fixedFrameSeconds = StepsFixedTime() ? std::optional<float>(kHeadlessFrameSeconds) : std::nullopt,
         .gizmos = options_.gizmos});
    // StepFrame is not used in a window, so the count for the closing log line comes from the
    // loop's result.
    frames_ = result.frames;
    return result.status;
  }
  BuildWorld();
  while (Continues()) StepFrame();
  return 0;
}

engine::WindowLoopResult Application::RunWindow(const engine::WorldBuilder& buildWorld,
                                               const engine::WindowLoopSettings& settings) {
  // Returns without calling buildWorld. In Play that leaves world_ null, which Run checks before
  // touching it.
  if (!windowRunner_) {
    std::cerr << "rivo: this program has no window; run it with --headless\n";
    return {.status = 1};
  }
  return windowRunner_(buildWorld, settings, StopSignals::Flag());
}

int Application::Autoplay() {
  // Built before any window opens, unlike in Play, because the client below needs references to
  // the world and its pointer.
  BuildWorld();
  std::ofstream file;
  // With no report file, or with "-", the lines go to standard output.
  const bool toFile = options_.reportFile && *options_.reportFile != "-";
  if (toFile) {
    file.open(*options_.reportFile, std::ios::trunc);
    if (!file) {
      std::cerr << "rivo: cannot write the report to " << *options_.reportFile << "\n";
      return 1;
    }
  }
  std::ostream& report = toFile ? static_cast<std::ostream&>(file) : std::cout;
  AutoplayClient::Settings settings;
  settings.attempts = options_.levels.value_or(Options::kDefaultLevels);
  settings.maxAttemptSeconds = options_.maxGameSeconds.value_or(Options::kDefaultMaxGameSeconds);
  settings.frameSeconds = kHeadlessFrameSeconds;
  settings.skill = options_.skill.value_or(Options::kDefaultSkill);
  // Takes the seed actually used, so a randomly seeded run also fixes the player's choices.
  settings.seed = seed_;
  // Each report ends in std::endl, which flushes it, so finished attempts can be read while the
  // run continues.
  AutoplayClient client(*world_, *pointer_, settings,
                        [&report](AttemptReport& attempt) { report << attempt.ToLine() << std::endl; });
  std::string dumpFailure;
  if (!options_.dumpUiAttemptsDir.empty()) {
    client.OnPlayBegins([&](int32_t attempt) {
      const auto dump = std::filesystem::path(options_.dumpUiAttemptsDir) / ("attempt-" + std::to_string(attempt) + ".json");
      try {
        UiDump::Write(*world_, dump);
      } catch (const engine::DataError& error) {
        // Only the first failure is kept, and play goes on; it turns into exit status 1 after the
        // loop.
        if (dumpFailure.empty()) dumpFailure = error.what();
      }
    });
  }
  int status = 0;
  if (options_.headless) {
    while (!client.IsDone() && Continues()) {
      client.BeforeFrame();
      // BeforeFrame may have just finished the last attempt, in which case no further frame is
      // stepped.
      if (!client.IsDone()) StepFrame();
    }
  } else {
    // In a window the same play is paced to real time, for a person to watch.
    engine::WindowLoopResult result = RunWindow(
        [this]() -> engine::World& { return *world_; },
        {.logicalWidth = options_.screenWidth, .logicalHeight = options_.screenHeight, .frames = options_.frames,
         .screenshot = options_.screenshotFile, .windowPointer = false, .fixedFrameSeconds = kHeadlessFrameSeconds,
         .beforeFrame = [&client] {
           client.BeforeFrame();
           return !client.IsDone();
         },
         .gizmos = options_.gizmos});
    frames_ = result.frames;
    status = result.status;
  }
  // Does nothing if the client is done. Otherwise the open attempt is reported with its timeout
  // flag set, which also makes the status 1. It must precede the stream check because it can write
  // a line.
  client.Abandon();
  if (!dumpFailure.empty()) {
    std::cerr << "rivo: " << dumpFailure << "\n";
    return 1;
  }
  // Stream errors stick, so this single test covers every line written before it.
  if (!report) {
    std::cerr << "rivo: writing the report failed\n";
    return 1;
  }
  // A window loop failure takes precedence over the client's timeout.
  return status != 0 ? status : client.HasTimedOut() ? 1 : 0;
}

// Needs a world, which Run has checked. Both dumps share one try block, so a failed UI dump skips
// the store dump.
int Application::WriteDumps() {
  try {
    if (!options_.dumpUiFile.empty()) UiDump::Write(*world_, options_.dumpUiFile);
    if (!options_.dumpStoreFile.empty()) {
      if (auto* store = world_->GetSystem<engine::KeyValueStore>()) StoreDump::Write(*store, options_.dumpStoreFile);
    }
  } catch (const engine::DataError& error) {
    std::cerr << "rivo: " << error.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace rivo
