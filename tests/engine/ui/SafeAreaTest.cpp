#include "engine/ui/SafeArea.h"

#include <gtest/gtest.h>

#include "UiWorld.h"

namespace engine::test {
namespace {

using SafeAreaFit = UiWorld;

TEST_F(SafeAreaFit, RectFollowsTheScreensSafeArea) {
  screen->SetSafeArea({0, 90, 1080, 1740});  // a notch on top, a bar at the bottom
  RectTransform& area = Element("SafeArea", {10, 10, 10, 10});
  area.GetGameObject().AddComponent<SafeArea>();
  EXPECT_EQ((Rect{0, 90, 1080, 1740}), area.GetScreenRect());

  // A bigger screen with the notch at the side; applied on the next frame.
  screen->SetSize(2160, 3840);
  screen->SetSafeArea({100, 0, 2060, 3840});
  world.Step(1.0f / 60.0f);
  EXPECT_EQ((Rect{100, 0, 2060, 3840}), area.GetScreenRect());
  EXPECT_EQ(Vector2(0.0f), area.GetOffsetMin());
  EXPECT_EQ(Vector2(0.0f), area.GetOffsetMax());
}

TEST_F(SafeAreaFit, AreaOutsideTheScreenIsClippedAndAnEmptyScreenChangesNothing) {
  RectTransform& area = Element("SafeArea", {});
  auto& fit = area.GetGameObject().AddComponent<SafeArea>();
  screen->SetSafeArea({-50, 0, 2000, 2000});
  fit.Apply();
  EXPECT_EQ((Rect{0, 0, 1080, 1920}), area.GetScreenRect());

  screen->SetSize(0, 0);
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(Vector2(0.0f), area.GetAnchorMin());
  EXPECT_EQ(Vector2(1.0f), area.GetAnchorMax());
}

}  // namespace
}  // namespace engine::test
