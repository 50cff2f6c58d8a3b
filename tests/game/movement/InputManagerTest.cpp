/*
 * Checks the two sources of control input: the player's drag on the screen and the enemy's
 * distance to the hero. The player tests send a scripted pointer through the engine's input
 * system, one step per frame, and record the start, control and end events. The enemy tests have
 * no clock; they move a transform and call UpdateBehaviour themselves. Both sources report through
 * events of the same form, with a direction that is at most one unit long.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "game/movement/EnemyInputManager.h"
#include "game/movement/PlayerInputManager.h"

using namespace VelkGames::Runner;
using engine::Vector2;
using engine::Vector3;

namespace {

struct StickCase {
  Vector3 drag;
  float width;
  Vector3 expected;
};

// The drag is divided by half the width, then its length is limited to 1. With a width of 1000,
// (150, 200) / 500 = (0.3, 0.4). (600, 800) gives (1.2, 1.6) of length 2, cut to (0.6, 0.8), so
// the direction survives the limit.
TEST(PlayerInputManagerTest, StickDeflectionScalesBothAxesByWidthAndClampsToOne) {
  const std::vector<StickCase> cases = {
      {{270, 0, 0}, 1080, {0.5f, 0, 0}},
      {{540, 0, 0}, 1080, {1, 0, 0}},
      {{900, 0, 0}, 1080, {1, 0, 0}},
      {{150, 200, 0}, 1000, {0.3f, 0.4f, 0}},
      {{600, 800, 0}, 1000, {0.6f, 0.8f, 0}},
      {{0, 0, 0}, 1000, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    // A press point away from the origin shows that only the difference counts.
    Vector3 pressed(100, 300, 0);
    Vector3 d = PlayerInputManager::StickDeflection(pressed + c.drag, pressed, c.width);
    EXPECT_NEAR(d.x, c.expected.x, 1e-5f) << c.drag.x << "," << c.drag.y;
    EXPECT_NEAR(d.y, c.expected.y, 1e-5f) << c.drag.x << "," << c.drag.y;
  }
}

struct InputWorld {
  engine::World world;
  engine::ScriptedPointer* pointer = nullptr;

  InputWorld() {
    auto source = std::make_unique<engine::ScriptedPointer>();
    // The raw pointer is taken before ownership moves to Input; it stays usable only while the
    // world keeps that system.
    pointer = source.get();
    world.AddSystem(std::make_unique<engine::Input>(std::move(source)));
    world.AddSystem(std::make_unique<engine::Screen>(1000, 2000));
  }
};

TEST(PlayerInputManagerTest, DragMapsThroughFlattenedCameraAxesAndReleaseReportsPressPoint) {
  InputWorld w;
  auto& camera = w.world.CreateGameObject("MainCamera");
  camera.AddComponent<engine::Camera>();
  // Looking down at 45 degrees and turned 90 degrees right: screen right is world -z,
  // screen up is world +x once flattened.
  camera.GetTransform().SetRotation(engine::Euler({45, 90, 0}));
  auto& input = w.world.CreateGameObject("Hero").AddComponent<PlayerInputManager>();

  std::vector<std::string> trace;
  std::vector<Vector3> steps;
  // Starts at a value no press here produces, so the later comparison proves the end event wrote
  // it.
  Vector2 endPoint(-1.0f);
  input.OnStartControl().Subscribe([&](Vector2, RunnerState state) {
    trace.push_back(state == RunnerState::Run ? "start-run" : "start-other");
  });
  input.OnControl().Subscribe([&](Vector3 d) { steps.push_back(d); });
  input.OnEndControl().Subscribe([&](Vector2 p) {
    trace.push_back("end");
    endPoint = p;
  });

  w.world.Step(1 / 60.0f);
  w.pointer->Press(400, 500);
  w.world.Step(1 / 60.0f);
  EXPECT_EQ(trace, std::vector<std::string>{"start-run"});
  // The frame of the press raises only the start; control begins with the next frame.
  EXPECT_TRUE(steps.empty());

  w.world.Step(1 / 60.0f);  // held without moving: the zero vector
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_NEAR(engine::SqrMagnitude(steps[0]), 0.0f, 1e-10f);

  w.pointer->MoveTo(550, 700);  // (150, 200) on a 1000-wide screen: (0.3, 0.4)
  w.world.Step(1 / 60.0f);
  ASSERT_EQ(steps.size(), 2u);
  // Screen up (0.4) becomes world +x and screen right (0.3) becomes world -z. The camera's 45
  // degree tilt must not shorten the 0.4 or leave any height in y.
  EXPECT_NEAR(steps[1].x, 0.4f, 1e-4f);
  EXPECT_NEAR(steps[1].y, 0.0f, 1e-4f);
  EXPECT_NEAR(steps[1].z, -0.3f, 1e-4f);

  w.pointer->MoveTo(900, 900);
  // Move and release fall in the same frame. The release wins: no further control step is raised,
  // and the end reports the press point (400, 500), not (900, 900).
  w.pointer->Release();
  w.world.Step(1 / 60.0f);
  EXPECT_EQ(trace, (std::vector<std::string>{"start-run", "end"}));
  EXPECT_EQ(endPoint, Vector2(400, 500));
  EXPECT_EQ(steps.size(), 2u);
}

TEST(PlayerInputManagerTest, DisabledManagerRaisesNothing) {
  InputWorld w;
  w.world.CreateGameObject("MainCamera").AddComponent<engine::Camera>();
  auto& input = w.world.CreateGameObject("Hero").AddComponent<PlayerInputManager>();
  int raised = 0;
  input.OnStartControl().Subscribe([&](Vector2, RunnerState) { ++raised; });
  input.OnControl().Subscribe([&](Vector3) { ++raised; });
  // Disabled before the press, so not even a start may be raised.
  input.SetEnabled(false);
  w.pointer->Press(10, 10);
  w.world.StepFrames(3);
  EXPECT_EQ(raised, 0);
}

struct EnemyCase {
  float distance;
  std::vector<std::string> expected;  // events of one update after the previous ones
};

// The choice depends on the squared distance s: 25 units (625) walks, while 20 (400) runs. At 31
// units (961) the enemy goes on being steered if it was already moving and stays still if it had
// stopped. At 32 (1024) it stops. The gap keeps an enemy near the limit from switching back and
// forth.
TEST(EnemyInputManagerTest, DistanceBandsWalkRunAndHysteresis) {
  engine::World world;
  auto& hero = world.CreateGameObject("Hero");
  auto& enemy = world.CreateGameObject("Enemy").AddComponent<EnemyInputManager>();
  std::vector<std::string> trace;
  enemy.OnStartControl().Subscribe([&](Vector2, RunnerState s) {
    trace.push_back(s == RunnerState::Walk ? "walk" : s == RunnerState::Run ? "run" : "idle");
  });
  enemy.OnEndControl().Subscribe([&](Vector2) { trace.push_back("end"); });
  enemy.OnControl().Subscribe([&](Vector3 d) { trace.push_back(d.x > 0.99f ? "control+x" : "control?"); });

  // Walked in order: the band between 30 and about 31.6 units keeps the previous choice.
  const std::vector<EnemyCase> cases = {
      {30.0f, {}},                          // s = 900: neither started nor stopped
      {25.0f, {"walk", "control+x"}},
      {20.0f, {"run", "control+x"}},        // s = 400 runs
      {15.0f, {"run", "control+x"}},
      {31.0f, {"control+x"}},               // still steered in the band
      {32.0f, {"end"}},
      {32.0f, {"end"}},                     // raised on every update beyond
      {31.0f, {}},                          // band: stays still
  };
  for (const auto& c : cases) {
    trace.clear();
    // The hero stays at the origin and the enemy is on its negative x side, so a correct direction
    // is +x at any distance.
    enemy.GetTransform().SetPosition({-c.distance, 0, 0});
    enemy.UpdateBehaviour(hero.GetTransform());
    EXPECT_EQ(trace, c.expected) << "at " << c.distance;
  }
}

TEST(EnemyInputManagerTest, DirectionIncludesHeightAndIsZeroWhenOnTop) {
  engine::World world;
  auto& hero = world.CreateGameObject("Hero");
  auto& enemy = world.CreateGameObject("Enemy").AddComponent<EnemyInputManager>();
  Vector3 last(9.0f);
  enemy.OnControl().Subscribe([&](Vector3 d) { last = d; });
  // The distance is 5, so the direction is (3/5, 4/5, 0), with the height kept.
  hero.GetTransform().SetPosition({3, 4, 0});
  enemy.UpdateBehaviour(hero.GetTransform());
  EXPECT_NEAR(last.x, 0.6f, 1e-5f);
  EXPECT_NEAR(last.y, 0.8f, 1e-5f);
  // Both now stand on the same point; the direction must be zero instead of a division by a zero
  // length.
  hero.GetTransform().SetPosition({0, 0, 0});
  enemy.UpdateBehaviour(hero.GetTransform());
  EXPECT_EQ(last, Vector3(0.0f));
}

}  // namespace
