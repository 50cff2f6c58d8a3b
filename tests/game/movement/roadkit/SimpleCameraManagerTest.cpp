/*
 * Walks one run from Init to StopRun and checks the camera at each stage: at the start pivot,
 * trailing by a stored offset, then at the end pivot with its rotation.
 */
#include "game/movement/roadkit/SimpleCameraManager.h"

#include <gtest/gtest.h>

#include "game/movement/roadkit/SimpleRunManager.h"
#include "ArenaWorld.h"

namespace roadkit_test {
namespace {

TEST(SimpleCameraManagerTest, TakesItsOffsetAtTheStartAndJumpsToTheEndPivotAtTheStop) {
  ArenaWorld w;
  auto& cameraManager = w.world.CreateGameObject("Follow").AddComponent<SimpleCameraManager>();
  auto& runner = w.AddRunner<SimpleRunManager>(cameraManager);
  runner.Init(&w.arena);
  ExpectNear(w.camera.GetTransform().GetPosition(), {0, 5, -8});
  runner.GetTransform().SetPosition({1, 0, 2});  // moved between Init and StartRun
  runner.StartRun();
  // Runner minus camera at StartRun: (1, 0, 2) - (0, 5, -8).
  ExpectNear(cameraManager.GetDeltaPosition(), {1, -5, 10});
  runner.GetTransform().SetPosition({2, 0, 12});
  cameraManager.Running(&w.arena, runner);
  // Runner minus offset: (2, 0, 12) - (1, -5, 10).
  ExpectNear(w.camera.GetTransform().GetPosition(), {1, 5, 2});
  runner.StopRun();
  ExpectNear(w.camera.GetTransform().GetPosition(), {0, 10, 60});
  EXPECT_NEAR(engine::Angle(w.camera.GetTransform().GetRotation(), w.arena.cameraEndPivot->GetRotation()), 0.0f, 0.01f);
}

}  // namespace
}  // namespace roadkit_test
