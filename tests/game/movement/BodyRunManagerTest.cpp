/*
 * Checks how the runner turns control input into velocity, rotation, state and events on a real
 * body. Most tests call StartControl, Control and EndControl directly; one drives the whole path
 * from a scripted pointer through the input manager. StartRun has to come before input is expected
 * to have an effect, and StopRun cuts the link again. The events are written to a shared trace, so
 * their order can be compared as well as their number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/movement/BodyRunManager.h"
#include "game/movement/NotImplemented.h"
#include "game/support/CharacterBuilders.h"
#include "game/support/GameplayWorld.h"

using namespace VelkGames::Runner;
using engine::Vector2;
using engine::Vector3;

namespace {

struct RunnerWorld : GameplayWorld {
  engine::Camera& camera = world.CreateGameObject("MainCamera").AddComponent<engine::Camera>();
  engine::GameObject& object = world.CreateGameObject("Body");
  engine::Rigidbody& body = object.AddComponent<engine::Rigidbody>();
  PlayerInputManager& input = object.AddComponent<PlayerInputManager>();
  BodyRunManager& runner = object.AddComponent<BodyRunManager>();
  std::vector<std::string> trace;

  RunnerWorld() {
    // Without this, gravity would add to the vertical velocity that the tests compare.
    body.SetUseGravity(false);
    runner.body = &body;
    runner.inputManager = &input;
    runner.speed = 4.0f;
    runner.OnStartControl().Subscribe([this] { trace.push_back("start"); });
    runner.OnEndControl().Subscribe([this] { trace.push_back("end"); });
    runner.OnStateChanged().Subscribe([this] { trace.push_back("state"); });
    // One frame passes after the wiring, so the components have started before a test uses them.
    world.Step(kFrame);
  }
};

struct SpeedCase {
  const char* name;
  // When false, StartControl is skipped and state only names the runner's untouched state.
  bool startControl;
  RunnerState state;
  Vector3 direction;
  Vector3 velocity;
};

// The direction is normalised before the speed of 4 is applied, so its length has no effect. (3,
// 0, 4) becomes (0.6, 0, 0.8), and half speed gives (1.2, 0, 1.6); (30, 0, 40) gives the same
// direction and, at full speed, (2.4, 0, 3.2). A direction too short to normalise gives zero.
TEST(BodyRunManagerTest, VelocityIsTheDirectionAtFullOrHalfSpeed) {
  const std::vector<SpeedCase> cases = {
      {"walk is half speed", true, RunnerState::Walk, {3, 0, 4}, {1.2f, 0, 1.6f}},
      {"run is full speed", true, RunnerState::Run, {30, 0, 40}, {2.4f, 0, 3.2f}},
      {"idle without a start is half speed", false, RunnerState::Idle, {0, 0, 1}, {0, 0, 2}},
      {"vertical moves straight up", true, RunnerState::Run, {0, 2, 0}, {0, 4, 0}},
      {"a tiny direction stands still", true, RunnerState::Run, {0.000001f, 0, 0}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    // A new world for each case keeps state and velocity from leaking into the next.
    RunnerWorld w;
    w.runner.StartRun();
    if (c.startControl) w.runner.StartControl(Vector2(0.0f), c.state);
    w.runner.Control(c.direction);
    const Vector3 v = w.body.GetVelocity();
    EXPECT_NEAR(v.x, c.velocity.x, 1e-4f) << c.name;
    EXPECT_NEAR(v.y, c.velocity.y, 1e-4f) << c.name;
    EXPECT_NEAR(v.z, c.velocity.z, 1e-4f) << c.name;
    EXPECT_EQ(w.runner.GetCHealt01(), 1.0f);
  }
}

TEST(BodyRunManagerTest, TargetRotationFollowsHorizontalDirectionOnlyAndBodyTurnsTowardIt) {
  RunnerWorld w;
  w.runner.StartRun();
  const engine::Quaternion before = w.runner.GetTargetRotation();
  w.runner.Control({0, 5, 0});
  // A vertical or zero direction has no heading, so the last target must stay.
  EXPECT_EQ(w.runner.GetTargetRotation(), before);
  w.runner.Control({0, 0, 0});
  EXPECT_EQ(w.runner.GetTargetRotation(), before);
  // The height of 3 is dropped, so the target looks along (1, 0, 0).
  w.runner.Control({1, 3, 0});
  const engine::Quaternion target = w.runner.GetTargetRotation();
  EXPECT_NEAR(engine::Angle(target, engine::LookRotation({1, 0, 0})), 0.0f, 0.01f);
  const engine::Quaternion start = w.body.GetRotation();
  w.runner.UpdateRotation();  // one step of rotationSpeed x the frame time toward the target
  // deltaTime still holds the last stepped frame, because UpdateRotation is called here without a
  // step of the world.
  const engine::Quaternion expected = engine::Lerp(start, target, w.runner.rotationSpeed * w.world.GetTime().deltaTime);
  EXPECT_NEAR(engine::Angle(w.body.GetRotation(), expected), 0.0f, 0.01f);
  // Each turn covers only part of what is left, so the body closes in on the target gradually and
  // is compared with a tolerance of one degree.
  for (int i = 0; i < 120; ++i) {
    w.runner.UpdateRotation();
    w.world.Step(GameplayWorld::kFrame);
  }
  EXPECT_LT(engine::Angle(w.body.GetRotation(), target), 1.0f);
}

TEST(BodyRunManagerTest, DragStartsRunsAndReleaseStopsOnceEvenAfterTwoStarts) {
  RunnerWorld w;
  w.runner.StartRun();
  // A second start must not subscribe to the input again, or the trace below would hold each event
  // twice.
  w.runner.StartRun();
  w.pointer->Press(500, 500);
  w.world.Step(GameplayWorld::kFrame);
  EXPECT_EQ(w.runner.GetState(), RunnerState::Run);
  w.pointer->MoveTo(800, 500);
  w.world.Step(GameplayWorld::kFrame);
  EXPECT_GT(engine::SqrMagnitude(w.body.GetVelocity()), 1.0f);
  w.pointer->Release();
  w.world.Step(GameplayWorld::kFrame);
  // Each event comes before the state change that belongs to it, at the start as at the end.
  EXPECT_EQ(w.trace, (std::vector<std::string>{"start", "state", "end", "state"}));
  EXPECT_EQ(w.runner.GetState(), RunnerState::Idle);
  EXPECT_EQ(w.body.GetVelocity(), Vector3(0.0f));
}

TEST(BodyRunManagerTest, TheWalkEffectPlaysWhileDraggingAndTheEndIsRaisedBeforeTheStateGoesIdle) {
  RunnerWorld w;
  engine::ParticleSystem& walk = w.world.CreateGameObject("Walk").AddComponent<engine::ParticleSystem>();
  w.runner.walkParticle = &walk;
  w.runner.StartRun();
  w.world.Step(GameplayWorld::kFrame);
  std::vector<RunnerState> seenAtEnd;
  // Reads the state inside the handler, the only place where the order of event and state change
  // can be seen.
  w.runner.OnEndControl().Subscribe([&] { seenAtEnd.push_back(w.runner.GetState()); });
  walk.Stop();  // an effect may play on its own from waking: the drag must start it
  w.runner.StartControl(Vector2(0.0f), RunnerState::Run);
  EXPECT_TRUE(walk.IsPlaying());
  w.runner.EndControl(Vector2(0.0f));
  EXPECT_FALSE(walk.IsPlaying());
  EXPECT_EQ(seenAtEnd, (std::vector<RunnerState>{RunnerState::Run}));
  EXPECT_EQ(w.runner.GetState(), RunnerState::Idle);
}

TEST(BodyRunManagerTest, StopRunStopsTheBodyButKeepsTheStateAndIgnoresInput) {
  RunnerWorld w;
  w.runner.StartRun();
  w.runner.StartControl(Vector2(0.0f), RunnerState::Run);
  w.runner.Control({1, 0, 0});
  w.runner.StopRun();
  EXPECT_EQ(w.body.GetVelocity(), Vector3(0.0f));
  // Stopping is not the same as releasing: the velocity is cleared, but the state stays Run and no
  // end is raised.
  EXPECT_EQ(w.runner.GetState(), RunnerState::Run);
  EXPECT_FALSE(w.runner.IsEnabled());
  EXPECT_FALSE(w.input.IsEnabled());
  // Clears the events of the start, so that whatever is found afterwards comes from the raise
  // below.
  w.trace.clear();
  w.input.OnEndControl().Raise(Vector2(0.0f));  // unsubscribed: nothing reaches the runner
  EXPECT_TRUE(w.trace.empty());
}

TEST(BodyRunManagerTest, UnsupportedPropertiesRaiseNotImplemented) {
  RunnerWorld w;
  EXPECT_THROW(w.runner.GetRadius(), VelkGames::NotImplemented);
  EXPECT_THROW(w.runner.GetPathDirection(), VelkGames::NotImplemented);
  EXPECT_THROW(w.runner.GetRunningParams(), VelkGames::NotImplemented);
}

}  // namespace
