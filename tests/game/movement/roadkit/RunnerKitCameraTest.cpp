/*
 * Checks two follow cameras and the arena against one small scene with hand-picked pivot
 * positions. ArenaWorld builds the arena, its pivots and the camera; a test that needs a runner
 * adds it through AddRunner, which wires it to the camera manager under test. The camera tests
 * then move the runner by hand and compare the camera with the runner's position minus a stored
 * offset.
 */
#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/movement/NotImplemented.h"
#include "game/movement/roadkit/RoadCameraManager.h"
#include "game/movement/roadkit/RoadKitComponents.h"
#include "game/movement/roadkit/RoadRunManager.h"
#include "game/movement/roadkit/SimpleArenaManager.h"
#include "game/movement/roadkit/SimpleCameraManager.h"
#include "game/movement/roadkit/SimpleFinishManager.h"
#include "game/movement/roadkit/SimpleRunManager.h"
#include "game/support/GameplayWorld.h"

using namespace VelkGames::Runner;
using engine::Vector3;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// An arena with its pivots and a camera; runners are added by the tests.
struct ArenaWorld : GameplayWorld {
  // Members initialise in declaration order, so arenaObject must stay above arena, which is added
  // to it.
  engine::Camera& camera = world.CreateGameObject("MainCamera").AddComponent<engine::Camera>();
  engine::GameObject& arenaObject = world.CreateGameObject("Arena");
  SimpleArenaManager& arena = arenaObject.AddComponent<SimpleArenaManager>();

  ArenaWorld() {
    RegisterRoadKitComponents();
    arena.startPivot = &Pivot("Start", {0, 0, 0});
    arena.endPivot = &Pivot("End", {0, 0, 50});
    arena.cameraStartPivot = &Pivot("CameraStart", {0, 5, -8});
    arena.cameraEndPivot = &Pivot("CameraEnd", {0, 10, 60});
    // The half turn sets this pivot apart from the unrotated start pivot, so a stop that copied
    // only the position would fail the angle check.
    arena.cameraEndPivot->SetRotation(engine::AngleAxis(180.0f, {0, 1, 0}));
    arena.road = &Pivot("Road", {0, 0, 0});
    arena.road->SetLocalScale({4, 1, 100});
  }

  engine::Transform& Pivot(const char* name, const Vector3& position) {
    engine::Transform& pivot = world.CreateGameObject(name, &arenaObject.GetTransform()).GetTransform();
    pivot.SetPosition(position);
    return pivot;
  }

  // Wires the runner but calls neither Init nor StartRun, so each test picks when the camera
  // offset is taken.
  template <class Runner>
  Runner& AddRunner(ICameraManager<PlayerManager>& cameraManager) {
    engine::GameObject& object = world.CreateGameObject("Runner");
    object.AddComponent<engine::CapsuleCollider>();
    auto& body = object.AddComponent<engine::Rigidbody>();
    auto& runner = object.AddComponent<Runner>();
    runner.body = &body;
    runner.capsule = object.GetComponent<engine::CapsuleCollider>();
    runner.cameraManager = &cameraManager;
    return runner;
  }
};

}  // namespace

TEST(RoadCameraManagerTest, KeepsTheOffsetOfThePivotsFromInitOn) {
  ArenaWorld w;
  auto& cameraManager = w.world.CreateGameObject("Follow").AddComponent<RoadCameraManager>();
  auto& runner = w.AddRunner<RoadRunManager>(cameraManager);
  // Far from the start pivot, so the zero position expected below has to come from Init.
  runner.GetTransform().SetPosition({7, 7, 7});
  cameraManager.Init(&w.arena, runner);
  // Runner minus camera: (0, 0, 0) - (0, 5, -8).
  ExpectNear(cameraManager.GetDeltaPosition(), {0, -5, 8});
  ExpectNear(w.camera.GetTransform().GetPosition(), {0, 5, -8});
  ExpectNear(runner.GetTransform().GetPosition(), {0, 0, 0});
  runner.GetTransform().SetPosition({1, 0, 20});
  w.world.Step(0.02f);  // one physics step
  // Runner minus offset: (1, 0, 20) - (0, -5, 8) = (1, 5, 12).
  ExpectNear(w.camera.GetTransform().GetPosition(), {1, 5, 12});
}

TEST(SimpleCameraManagerTest, TakesItsOffsetAtTheStartAndJumpsToTheEndPivotAtTheStop) {
  ArenaWorld w;
  auto& cameraManager = w.world.CreateGameObject("Follow").AddComponent<SimpleCameraManager>();
  auto& runner = w.AddRunner<SimpleRunManager>(cameraManager);
  runner.Init(&w.arena);
  ExpectNear(w.camera.GetTransform().GetPosition(), {0, 5, -8});
  runner.GetTransform().SetPosition({1, 0, 2});  // moved between Init and StartRun
  runner.StartRun();
  // StartRun takes the offset from where the runner now stands, (1, 0, 2) - (0, 5, -8); one taken
  // at the start pivot would be (0, -5, 8).
  ExpectNear(cameraManager.GetDeltaPosition(), {1, -5, 10});
  runner.GetTransform().SetPosition({2, 0, 12});
  cameraManager.Running(&w.arena, runner);
  // (2, 0, 12) - (1, -5, 10), with Running called directly rather than through a frame.
  ExpectNear(w.camera.GetTransform().GetPosition(), {1, 5, 2});
  runner.StopRun();
  ExpectNear(w.camera.GetTransform().GetPosition(), {0, 10, 60});
  EXPECT_NEAR(engine::Angle(w.camera.GetTransform().GetRotation(), w.arena.cameraEndPivot->GetRotation()), 0.0f, 0.01f);
}

TEST(SimpleArenaManagerTest, TheRoadSizeIsTheRoadsWorldScaleAndTheFinishCannotOpen) {
  ArenaWorld w;
  ExpectNear(w.arena.GetRoadSize(), {4, 1, 100});
  EXPECT_EQ(w.arena.GetPlayerEndPivot(), w.arena.endPivot.Get());
  // No finish manager is assigned yet; the arena throws here, and the finish component throws by
  // itself below.
  EXPECT_THROW(w.arena.ActivateFinish(), VelkGames::NotImplemented);
  auto& finish = w.world.CreateGameObject("Finish").AddComponent<SimpleFinishManager>();
  EXPECT_THROW(finish.ActivateFinish(), VelkGames::NotImplemented);
  w.arena.finishManager = &finish;
  // Init subscribes one handler to the finish manager, so finishManager has to be assigned first.
  w.arena.Init();
  EXPECT_EQ(finish.OnPlayerFinished().SubscriberCount(), 1u);
}
