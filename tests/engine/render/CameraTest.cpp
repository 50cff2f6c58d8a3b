/*
 * Pins down how a camera turns world points into pixels and how the main camera is chosen. The
 * projection tests put a camera in a world that holds a Screen and compare WorldToScreenPoint with
 * positions worked out by hand: x and y in pixels, y growing upward, and z as depth along the view
 * direction. The last test switches cameras and their objects on and off and asks GetMain again
 * after the changes.
 */
#include "engine/render/Camera.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Screen.h"

namespace engine::test {
namespace {

class CameraTest : public testing::Test {
 protected:
  CameraTest() { world.AddSystem(std::make_unique<Screen>(1080, 1920)); }
  Camera& MakeCamera(const char* name = "MainCamera") { return world.CreateGameObject(name).AddComponent<Camera>(); }
  World world;
};

TEST_F(CameraTest, PointStraightAheadLandsAtTheScreenCentre) {
  Camera& camera = MakeCamera();
  camera.GetTransform().SetPosition({3, 4, 5});
  camera.GetTransform().SetRotation(Euler({20, 135, 0}));
  Vector3 ahead = camera.GetTransform().GetPosition() + camera.GetTransform().GetForward() * 12.0f;
  Vector3 screenPoint = camera.WorldToScreenPoint(ahead);
  EXPECT_NEAR(540.0f, screenPoint.x, 0.01f);
  EXPECT_NEAR(960.0f, screenPoint.y, 0.01f);
  EXPECT_NEAR(12.0f, screenPoint.z, 0.0001f);
}

TEST_F(CameraTest, EdgesOfTheViewLandOnTheScreenEdges) {
  Camera& camera = MakeCamera();
  camera.SetFieldOfView(90.0f);  // at depth 10 the view is 20 high and 20 * 1080 / 1920 wide
  // At 90 degrees the half height equals the depth, 10, so the half width is 10 * 1080 / 1920 =
  // 5.625.
  const float halfWidth = 10.0f * 1080.0f / 1920.0f;
  struct Case {
    Vector3 point;
    Vector2 expected;
  };
  // The last case mixes both axes: y = 5 is half of the half height, so it lands at 960 + 0.5 *
  // 960 = 1440.
  const Case cases[] = {
      {{0, 10, 10}, {540, 1920}},
      {{0, -10, 10}, {540, 0}},
      {{halfWidth, 0, 10}, {1080, 960}},   // right is +x
      {{-halfWidth, 5, 10}, {0, 1440}},
  };
  for (const Case& c : cases) {
    Vector3 screenPoint = camera.WorldToScreenPoint(c.point);
    EXPECT_NEAR(c.expected.x, screenPoint.x, 0.05f);
    EXPECT_NEAR(c.expected.y, screenPoint.y, 0.05f);
    EXPECT_NEAR(10.0f, screenPoint.z, 0.0001f);
  }
}

TEST_F(CameraTest, PointBehindReportsNegativeDepthAndMirrors) {
  Camera& camera = MakeCamera();
  camera.SetFieldOfView(90.0f);
  // Dividing by a negative depth flips both signs: 1 / -10 equals -1 / 10, so this point shares
  // its pixel with (-1, -2, 10). Callers have to look at the sign of z to tell the two apart.
  Vector3 behind = camera.WorldToScreenPoint({1, 2, -10});
  EXPECT_NEAR(-10.0f, behind.z, 0.0001f);
  Vector3 mirrored = camera.WorldToScreenPoint({-1, -2, 10});
  EXPECT_NEAR(mirrored.x, behind.x, 0.01f);
  EXPECT_NEAR(mirrored.y, behind.y, 0.01f);

  // The depth here is exactly zero, where a plain division would give infinity.
  Vector3 inPlane = camera.WorldToScreenPoint({1, 0, 0});  // beside the lens: finite, far off screen
  EXPECT_TRUE(std::isfinite(inPlane.x));
  EXPECT_GT(inPlane.x, 1080.0f);
}

TEST_F(CameraTest, ScreenSizeDrivesTheProjection) {
  Camera& camera = MakeCamera();
  // The size changes after the camera was made, so a size remembered at creation would fail here.
  world.GetSystem<Screen>()->SetSize(720, 1280);
  Vector3 centre = camera.WorldToScreenPoint({0, 0, 4});
  EXPECT_NEAR(360.0f, centre.x, 0.01f);
  EXPECT_NEAR(640.0f, centre.y, 0.01f);
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledOneNamedMain) {
  EXPECT_EQ(nullptr, Camera::GetMain(world));
  MakeCamera("Other");
  EXPECT_EQ(nullptr, Camera::GetMain(world));
  Camera& disabled = MakeCamera();
  disabled.SetEnabled(false);
  Camera& inactive = MakeCamera();
  inactive.GetGameObject().SetActive(false);
  EXPECT_EQ(nullptr, Camera::GetMain(world));
  Camera& first = MakeCamera();
  MakeCamera();
  EXPECT_EQ(&first, Camera::GetMain(world));
  // The earliest camera wins again once it is enabled, so the choice follows creation order and is
  // not kept from the previous call.
  disabled.SetEnabled(true);
  EXPECT_EQ(&disabled, Camera::GetMain(world));
}

}  // namespace
}  // namespace engine::test
