#include "app/Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"

namespace rivo {
namespace {

namespace fs = std::filesystem;

TEST(Application, HeadlessRunStopsAfterTheFramesOnTheFixedFrameTime) {
  fs::path script = fs::temp_directory_path() / "rivo-application-test-script.txt";
  std::ofstream(script) << "# hold from frame 10\n10 down 5 6\n";
  Options options;
  options.headless = true;
  options.frames = 30;
  options.seed = 7;
  options.scriptFile = script.string();
  options.screenWidth = 720;
  options.screenHeight = 1280;
  Application application(options);
  EXPECT_EQ(application.Run(), 0);
  fs::remove(script);

  engine::World& world = *application.GetWorld();
  EXPECT_EQ(world.GetTime().frameCount, 30u);
  EXPECT_NEAR(world.GetTime().time, 0.5, 1e-4);
  EXPECT_EQ(world.GetSceneName(), "Game");
  EXPECT_TRUE(world.GetSystem<engine::Input>()->GetPointer());
  EXPECT_EQ(world.GetSystem<engine::Screen>()->GetWidth(), 720);
}

TEST(Application, MalformedScriptEndsTheRunWithStatus2) {
  fs::path script = fs::temp_directory_path() / "rivo-application-bad-script.txt";
  std::ofstream(script) << "10 tap 5 6\n";
  Options options;
  options.headless = true;
  options.frames = 1;
  options.scriptFile = script.string();
  testing::internal::CaptureStderr();
  EXPECT_EQ(Application(options).Run(), 2);
  std::string error = testing::internal::GetCapturedStderr();
  fs::remove(script);
  EXPECT_NE(error.find("line 1"), std::string::npos) << error;
}

TEST(Application, WindowBuildIsRefusedWithStatus1) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(Application(Options{}).Run(), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("window build is not available"), std::string::npos);
}

}  // namespace
}  // namespace rivo
