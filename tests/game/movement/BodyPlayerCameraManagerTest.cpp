/*
 * Checks how a runner drives the follow camera, using a minimal runner so that only the shared
 * base code acts. Init puts the camera on the arena's pivot, StartRun fixes the offset to the
 * hero, and later frames keep that offset while the runner is enabled. The second test runs the
 * same base without a camera or arena and checks the automatic start.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/level/ArenaManager.h"
#include "game/movement/BodyPlayerCameraManager.h"
#include "game/movement/IRunManager.h"
#include "game/movement/NotImplemented.h"

using namespace VelkGames::Runner;
using engine::Vector3;

namespace {

// Only the base's camera forwarding and first-frame start are under test.
class TestRunner : public RunManagerEvents<PlayerManager> {
 public:
  int starts = 0;
  float GetRadius() const override { throw VelkGames::NotImplemented("TestRunner.GetRadius"); }
  void StartRun() override {
    ++starts;
    // The base call must stay: it makes the camera take its offset, which counting alone would not
    // do.
    IRunManager::StartRun();
  }
  engine::Vector3 GetVelocity() const override { return {}; }
  engine::Transform* GetPathDirection() const override { return nullptr; }
  RunningParams GetRunningParams() const override { return {}; }
};

// Members are initialised in the order they are declared, so the hero must come before the
// components added to it.
struct CameraWorld {
  engine::World world;
  engine::Transform& camera = world.CreateGameObject("MainCamera").GetTransform();
  ArenaManager& arena = world.CreateGameObject("Arena").AddComponent<ArenaManager>();
  engine::GameObject& hero = world.CreateGameObject("Hero");
  TestRunner& runner = hero.AddComponent<TestRunner>();
  BodyPlayerCameraManager& follow = hero.AddComponent<BodyPlayerCameraManager>();

  CameraWorld() {
    camera.GetGameObject().AddComponent<engine::Camera>();
    auto& pivot = world.CreateGameObject("CameraStart", &arena.GetTransform()).GetTransform();
    pivot.SetPosition({0, 10, -8});
    pivot.SetEulerAngles({50, 0, 0});
    arena.cameraStartPivot = &pivot;
    runner.cameraManager = &follow;
  }
};

TEST(BodyPlayerCameraManagerTest, CameraStartsOnPivotAndKeepsTheOffsetTakenAtStartRun) {
  CameraWorld w;
  w.runner.Init(&w.arena);
  EXPECT_EQ(w.camera.GetPosition(), Vector3(0, 10, -8));
  const engine::Quaternion pivotRotation = w.camera.GetRotation();

  w.hero.GetTransform().SetPosition({2, 0, 0});  // before the run: the camera stays
  w.world.StepFrames(3);
  EXPECT_EQ(w.camera.GetPosition(), Vector3(0, 10, -8));

  w.runner.StartRun();
  // The offset is camera minus hero at the start of the run: (0, 10, -8) - (2, 0, 0). The hero
  // then moves to x = 5, which puts the camera at 5 - 2 = 3.
  EXPECT_EQ(w.follow.GetDeltaPosition(), Vector3(-2, 10, -8));
  w.hero.GetTransform().Translate({3, 0, 0});
  w.world.Step(0.02f);
  EXPECT_NEAR(w.camera.GetPosition().x, 3.0f, 1e-5f);
  EXPECT_NEAR(w.camera.GetPosition().z, -8.0f, 1e-5f);
  EXPECT_EQ(w.camera.GetRotation(), pivotRotation);

  // A disabled runner no longer drives the camera.
  w.runner.StopRun();
  w.runner.SetEnabled(false);
  w.hero.GetTransform().Translate({5, 0, 0});
  w.world.StepFrames(3);
  // The hero is now at x = 10; a camera still following would be at 8.
  EXPECT_NEAR(w.camera.GetPosition().x, 3.0f, 1e-5f);
}

TEST(IRunManagerTest, StartsOnFirstFrameOnlyWithAutoStartAndRunsWithoutCamera) {
  engine::World world;
  auto& manual = world.CreateGameObject("Manual").AddComponent<TestRunner>();
  auto& automatic = world.CreateGameObject("Auto").AddComponent<TestRunner>();
  automatic.autoStart = true;
  world.StepFrames(2);
  EXPECT_EQ(manual.starts, 0);
  EXPECT_EQ(automatic.starts, 1);
  manual.Init(nullptr);
  manual.StartRun();
  manual.StopRun();
  manual.SetHitDirection(0.5f, 0.2f);
  EXPECT_EQ(manual.GetSpeedDirectionForward(), 0.5f);
  EXPECT_EQ(manual.GetSpeedDirectionRight(), 0.2f);
  // Passes because NotImplemented derives from std::logic_error.
  EXPECT_THROW(manual.GetRadius(), std::logic_error);
}

}  // namespace
