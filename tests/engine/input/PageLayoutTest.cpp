#include "engine/input/PageLayout.h"

#include <gtest/gtest.h>

#include "engine/input/Screen.h"

namespace engine {
namespace {

TEST(PageLayoutTest, ScreenTakesTheCanvasShapeAndItsSafeArea) {
  Screen screen;
  // A 390x844 phone with a notch above and the home indicator below.
  FitScreenToPage({.cssWidth = 390, .cssHeight = 844, .pixelRatio = 3, .insetTop = 47, .insetBottom = 34}, 1080, screen);
  EXPECT_EQ(screen.GetWidth(), 1080);
  EXPECT_EQ(screen.GetHeight(), 2337);
  const Rect safe = screen.GetSafeArea();
  EXPECT_FLOAT_EQ(safe.x, 0.0f);
  EXPECT_NEAR(safe.y, 34 * 1080 / 390.0, 0.01);
  EXPECT_FLOAT_EQ(safe.width, 1080.0f);
  EXPECT_NEAR(safe.height, 2337 - (47 + 34) * 1080 / 390.0, 0.01);
}

TEST(PageLayoutTest, SideInsetsNarrowTheSafeAreaAndNegativeOnesCountAsNone) {
  Screen screen;
  FitScreenToPage({.cssWidth = 540, .cssHeight = 960, .insetRight = 27, .insetLeft = -5}, 1080, screen);
  EXPECT_EQ(screen.GetHeight(), 1920);
  EXPECT_EQ(screen.GetSafeArea(), (Rect{0.0f, 0.0f, 1026.0f, 1920.0f}));
}

}  // namespace
}  // namespace engine
