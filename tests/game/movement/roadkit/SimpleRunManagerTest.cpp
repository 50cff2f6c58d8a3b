/*
 * Runs a RivoRunManager frame by frame on a bare road and checks its forward motion, pointer
 * steering, hits and control of the physics stepping. SimpleRunnerWorld leaves its constructor
 * already initialised and running, so the tests start from z = 3 and gain 0.1 a frame at full
 * speed. Sideways offsets are fractions of the free half width, measured from the line the runner
 * started on.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/movement/roadkit/RivoRunManager.h"
#include "game/movement/roadkit/RoadKitComponents.h"
#include "game/movement/roadkit/SimpleArenaManager.h"
#include "game/support/GameplayWorld.h"

using namespace VelkGames::Runner;
using engine::Vector3;

namespace {

// A runner of radius 0.5 at (1, 0, 3) on an arena road 6 wide, running 5 units a second,
// stepped at 50 frames a second on a screen 1000 pixels wide.
struct SimpleRunnerWorld : GameplayWorld {
  static constexpr float kStep = 0.02f;

  engine::GameObject& arenaObject = world.CreateGameObject("Arena");
  SimpleArenaManager& arena = arenaObject.AddComponent<SimpleArenaManager>();
  engine::GameObject& object = world.CreateGameObject("Runner");
  engine::CapsuleCollider& capsule = object.AddComponent<engine::CapsuleCollider>();
  engine::Rigidbody& body = object.AddComponent<engine::Rigidbody>();
  RivoRunManager& runner = object.AddComponent<RivoRunManager>();

  // The arena, config, body and capsule are wired and the pose is set before Init and StartRun,
  // which come last.
  SimpleRunnerWorld() {
    RegisterRoadKitComponents();
    world.GetSystem<engine::Screen>()->SetSize(1000, 1920);
    engine::Transform& road = world.CreateGameObject("Road", &arenaObject.GetTransform()).GetTransform();
    road.SetLocalScale({6, 1, 100});
    arena.road = &road;
    auto config = std::make_shared<VelkGames::Config::Runner::RunnerConfig>();
    config->runSpeed = 5.0f;
    runner.runnerConfig = engine::Asset<VelkGames::Config::Runner::RunnerConfig>("Config/RunnerConfig", config);
    runner.body = &body;
    runner.capsule = &capsule;
    body.SetKinematic(true);
    object.GetTransform().SetPosition({1, 0, 3});
    world.Step(kStep);
    runner.Init(&arena);
    runner.StartRun();
  }

  void Frames(int count) { world.StepFrames(count, kStep); }
  // Takes two frames, so the press is seen at fromX before the move is. The pointer stays pressed,
  // and a later MoveTo continues the same drag.
  void Drag(float fromX, float toX) {
    pointer->Press(fromX, 500);
    world.Step(kStep);
    pointer->MoveTo(toX, 500);
    world.Step(kStep);
  }
};

}  // namespace

TEST(SimpleRunManagerTest, TheCentreLineAdvancesAlongWorldForwardAtTheRunSpeed) {
  SimpleRunnerWorld w;
  // Half the road width less the capsule radius: 6 / 2 - 0.5.
  EXPECT_FLOAT_EQ(w.runner.GetRoadDeltaX(), 2.5f);
  w.Frames(1);
  EXPECT_NEAR(w.runner.GetCentrePosition().z, 3.1f, 1e-4f);
  // Fifty frames in all make one second, so z goes 5 units on from 3.
  w.Frames(49);
  EXPECT_NEAR(w.runner.GetCentrePosition().z, 8.0f, 1e-3f);
  EXPECT_NEAR(w.body.GetPosition().z, 8.0f, 1e-3f);
  EXPECT_NEAR(w.body.GetPosition().x, 1.0f, 1e-4f);
  EXPECT_NEAR(w.runner.GetVelocity().z, 5.0f, 1e-2f);
  EXPECT_EQ(w.runner.GetRunningParams().speed, 5.0f);
}

TEST(SimpleRunManagerTest, AHitSlowsTheRunnerUntilTheNextStart) {
  SimpleRunnerWorld w;
  w.runner.SetHitDirection(0.5f, 0.0f);
  w.Frames(10);
  // Half speed: 10 frames * 0.02 s * 5 * 0.5 = 0.5 units. The configured speed stays at 5; only
  // the forward factor changes.
  EXPECT_NEAR(w.runner.GetCentrePosition().z, 3.5f, 1e-4f);
  EXPECT_EQ(w.runner.GetRunningParams().speed, 5.0f);
  w.runner.StartRun();
  EXPECT_EQ(w.runner.GetSpeedDirectionForward(), 1.0f);
  w.Frames(10);
  // Full speed again, measured from the start position: 0.2 s * 5.
  EXPECT_NEAR(w.runner.GetCentrePosition().z - w.runner.GetStartPosition().z, 1.0f, 1e-4f);
}

TEST(SimpleRunManagerTest, ADragOfAQuarterScreenReachesTheRoadsEdgeAndNoFurther) {
  SimpleRunnerWorld w;
  w.Drag(500, 625);
  // A quarter of the screen counts as 1, so 125 of 1000 pixels give 0.125 * 4 = 0.5. Times 2.5
  // that is 1.25 units from x = 1.
  EXPECT_FLOAT_EQ(w.runner.GetDeltaXNormilized(), 0.5f);
  EXPECT_NEAR(w.runner.GetTargetPosition().x, 1.0f + 1.25f, 1e-4f);
  // 500 pixels from the press would be 2 and is held at 1.
  w.pointer->MoveTo(1000, 500);
  w.Frames(1);
  EXPECT_FLOAT_EQ(w.runner.GetDeltaXNormilized(), 1.0f);
  EXPECT_NEAR(w.body.GetPosition().x, 1.0f + 2.5f, 1e-4f);
}

TEST(SimpleRunManagerTest, ASidewaysPushTakesThePlaceOfThePointerUntilItEnds) {
  SimpleRunnerWorld w;
  w.runner.SetHitDirection(1.0f, 1.0f);
  w.Drag(500, 900);
  w.Frames(3);
  // Two frames in Drag and three here make 0.1 s of push. The 400-pixel drag alone would have
  // reached 1, so 0.3 shows that the pointer was ignored.
  EXPECT_FLOAT_EQ(w.runner.GetDeltaXNormilized(), 0.3f);
  EXPECT_FLOAT_EQ(w.runner.GetOldDeltaXNormilized(), 0.0f);
  // The opposite push cancels the first and the pointer counts again. Its distance is taken from
  // the press at 500, not from 900: -0.125 * 4 = -0.5, added to the 0.3 already reached.
  w.runner.SetHitDirection(1.0f, -1.0f);
  w.pointer->MoveTo(375, 500);  // 125 pixels left of the press, where it was last read
  w.Frames(1);
  EXPECT_FLOAT_EQ(w.runner.GetDeltaXNormilized(), -0.2f);
}

TEST(SimpleRunManagerTest, ItStepsThePhysicsWorldItselfOncePerFrameWhileRunning) {
  SimpleRunnerWorld w;
  EXPECT_FALSE(w.physics->GetAutoSimulation());
  w.physics->SetGravity({0, -10, 0});
  engine::GameObject& ball = w.world.CreateGameObject("Ball");
  ball.GetTransform().SetPosition({20, 10, 0});
  ball.AddComponent<engine::Rigidbody>();
  // A stopped runner neither steps the physics nor hands the stepping back, so the ball hangs
  // still.
  w.runner.StopRun();
  w.Frames(10);
  EXPECT_FLOAT_EQ(ball.GetTransform().GetPosition().y, 10.0f);  // no automatic simulation
  w.runner.StartRun();
  w.Frames(10);
  // 0.2 s under gravity 10 drops the ball about 0.2 units, clear of the 9.9 limit.
  EXPECT_LT(ball.GetTransform().GetPosition().y, 9.9f);
  // Gone with its scene, the runner gives the world its automatic simulation back.
  w.world.DestroyImmediate(w.object);
  EXPECT_TRUE(w.physics->GetAutoSimulation());
  const float y = ball.GetTransform().GetPosition().y;
  w.Frames(5);
  EXPECT_LT(ball.GetTransform().GetPosition().y, y);
}
