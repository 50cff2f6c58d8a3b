/*
 * Checks that the matrices used for drawing agree with the camera's own picture of the view. One
 * test sends world points through the view-projection matrix, turns the result into pixels by hand
 * and compares it with WorldToScreenPoint. The other looks at the projection alone and pins the
 * depth values at the two clip planes.
 */
#include "engine/render/CameraMatrix.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"

namespace engine::test {
namespace {

// What is drawn must be where the game thinks it is: arrows and taps use WorldToScreenPoint.
TEST(CameraMatrix, DrawsEveryPointWhereWorldToScreenPointPutsIt) {
  World world;
  // The size must match the 540 and 960 used below to turn clip coordinates into pixels.
  world.AddSystem(std::make_unique<Screen>(540, 960));
  Camera& camera = world.CreateGameObject("MainCamera").AddComponent<Camera>();
  camera.SetFieldOfView(50.0f);
  camera.GetTransform().SetPosition({2, 14, -27});
  camera.GetTransform().SetRotation(Euler({45, 30, 10}));
  const Matrix4 viewProjection = CameraMatrix::ViewProjection(camera);

  // The offsets are in the camera's own axes, and each has a positive z, so every point lies in
  // front of the turned camera.
  for (Vector3 offset : {Vector3(0, 0, 10), Vector3(3, -2, 8), Vector3(-5, 4, 30), Vector3(1, 1, 0.5f)}) {
    Vector3 world_point = camera.GetTransform().GetPosition() + camera.GetTransform().GetRotation() * offset;
    Vector4 clip = viewProjection * Vector4(world_point, 1.0f);
    Vector3 expected = camera.WorldToScreenPoint(world_point);
    // Dividing by w gives -1 to 1 across the screen; halving and adding 0.5 makes that 0 to 1. A
    // clip x of 0 therefore lands on pixel 270.
    EXPECT_NEAR(expected.x, (clip.x / clip.w * 0.5f + 0.5f) * 540.0f, 0.05f) << offset.x << "," << offset.y << "," << offset.z;
    EXPECT_NEAR(expected.y, (clip.y / clip.w * 0.5f + 0.5f) * 960.0f, 0.05f) << offset.x << "," << offset.y << "," << offset.z;
    // The w of the clip position is the distance along the view direction, the same value
    // WorldToScreenPoint returns in z.
    EXPECT_NEAR(expected.z, clip.w, 1e-3f);
  }
}

TEST(CameraMatrix, DepthSpansNearToFarPlane) {
  World world;
  Camera& camera = world.CreateGameObject("MainCamera").AddComponent<Camera>();
  camera.SetNearClipPlane(0.5f);
  camera.SetFarClipPlane(200.0f);
  const Matrix4 projection = CameraMatrix::Projection(camera);
  auto depth = [&](float z) {
    Vector4 clip = projection * Vector4(0, 0, z, 1);
    return clip.z / clip.w;
  };
  EXPECT_NEAR(-1.0f, depth(0.5f), 1e-4f);
  EXPECT_NEAR(1.0f, depth(200.0f), 1e-4f);
  EXPECT_LT(depth(10.0f), depth(20.0f));  // nearer wins the depth test
}

}  // namespace
}  // namespace engine::test
