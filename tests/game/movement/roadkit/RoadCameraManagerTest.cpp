/*
 * Checks that the follow camera takes its offset from the arena's start pivots and keeps it while
 * the runner moves.
 */
#include "game/movement/roadkit/RoadCameraManager.h"

#include <gtest/gtest.h>

#include "game/movement/roadkit/RoadRunManager.h"
#include "ArenaWorld.h"

namespace roadkit_test {
namespace {

TEST(RoadCameraManagerTest, KeepsTheOffsetOfThePivotsFromInitOn) {
  ArenaWorld w;
  auto& cameraManager = w.world.CreateGameObject("Follow").AddComponent<RoadCameraManager>();
  auto& runner = w.AddRunner<RoadRunManager>(cameraManager);
  runner.GetTransform().SetPosition({7, 7, 7});
  cameraManager.Init(&w.arena, runner);
  // Runner start minus camera start: (0, 0, 0) - (0, 5, -8). Subtracting it from the runner's
  // later (1, 0, 20) gives the camera (1, 5, 12).
  ExpectNear(cameraManager.GetDeltaPosition(), {0, -5, 8});
  ExpectNear(w.camera.GetTransform().GetPosition(), {0, 5, -8});
  ExpectNear(runner.GetTransform().GetPosition(), {0, 0, 0});
  runner.GetTransform().SetPosition({1, 0, 20});
  w.world.Step(0.02f);  // one physics step
  ExpectNear(w.camera.GetTransform().GetPosition(), {1, 5, 12});
}

}  // namespace
}  // namespace roadkit_test
