// The window back ends for real: SDL opens a window, OpenGL draws the Game scene, the frame is
// written as a PNG. ctest runs this under xvfb-run where it is installed.
#include "engine/window/WindowLoop.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>

#include "app/Application.h"
#include "support/TempFolder.h"

namespace rivo {
namespace {

TEST(WindowLoopSmoke, DrawsAFrameOfTheGameSceneThatIsNotOneColour) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display to open a window on (DISPLAY is unset); ctest runs this under xvfb-run once xvfb is installed";
  engine::testing::TempFolder folder;
  Options options;
  options.frames = 3;
  options.scene = "Game";
  options.dataDir = (folder.Path() / "data").string();
  options.screenshotFile = (folder.Path() / "frame.png").string();
  ASSERT_EQ(Application(options, engine::WindowLoop::Run).Run(), 0);

  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load(options.screenshotFile.c_str(), &width, &height, &channels, 4);
  ASSERT_NE(pixels, nullptr) << "no readable PNG at " << options.screenshotFile;
  std::set<uint32_t> colours;
  for (int i = 0; i < width * height && colours.size() < 2; ++i) {
    uint32_t colour = 0;
    std::memcpy(&colour, pixels + 4 * i, 4);
    colours.insert(colour);
  }
  stbi_image_free(pixels);
  EXPECT_GT(width, 0);
  EXPECT_GE(colours.size(), 2u) << "the whole " << width << "x" << height << " frame is one colour";
}

}  // namespace
}  // namespace rivo
