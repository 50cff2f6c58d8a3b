/*
 * Checks when routines run, wait and stop, and who may stop them. A routine is started through a
 * behaviour, runs at once up to its first wait and is then resumed by the world's steps, so each
 * test counts resumptions or notes their order while it steps a world of its own. Stopping comes
 * from the handle, from the object going inactive or from its destruction.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct Host : Behaviour {};

// Adds one at the start and one at each resumption, so after n frames the count is n + 1. The
// counter is held by reference across the waits and must outlive the last resumption.
Routine CountFrames(int& counter) {
  for (;;) {
    ++counter;
    co_await WaitNextFrame{};
  }
}

TEST(Routine, StartedMidFrameRunsAtOnceUpToItsFirstWait) {
  World world;
  auto& host = world.CreateGameObject("h").AddComponent<Host>();
  int counter = 0;
  host.StartRoutine(CountFrames(counter));
  EXPECT_EQ(counter, 1);
  world.Step(1 / 60.0f);
  EXPECT_EQ(counter, 2);
}

TEST(Routine, DeactivatingTheObjectStopsItDisablingTheBehaviourDoesNot) {
  World world;
  GameObject& object = world.CreateGameObject("h");
  auto& host = object.AddComponent<Host>();
  int counter = 0;
  RoutineHandle handle = host.StartRoutine(CountFrames(counter));
  host.SetEnabled(false);
  world.StepFrames(2);
  // One from the start and two from the frames, though the behaviour was disabled before both.
  EXPECT_EQ(counter, 3);
  EXPECT_TRUE(handle.IsRunning());
  object.SetActive(false);
  EXPECT_FALSE(handle.IsRunning());
  object.SetActive(true);
  world.StepFrames(2);
  // Activating the object again does not bring a stopped routine back.
  EXPECT_EQ(counter, 3);
}

TEST(Routine, DeactivatingAParentStopsRoutinesOfChildren) {
  World world;
  GameObject& parent = world.CreateGameObject("p");
  auto& host = world.CreateGameObject("c", &parent.GetTransform()).AddComponent<Host>();
  int counter = 0;
  RoutineHandle handle = host.StartRoutine(CountFrames(counter));
  parent.SetActive(false);
  EXPECT_FALSE(handle.IsRunning());
}

TEST(Routine, HandleStopsItAndDestroyingTheBehaviourStopsIt) {
  World world;
  auto& first = world.CreateGameObject("a").AddComponent<Host>();
  int a = 0, b = 0;
  RoutineHandle handleA = first.StartRoutine(CountFrames(a));
  handleA.Stop();
  world.StepFrames(2);
  EXPECT_EQ(a, 1);

  GameObject& other = world.CreateGameObject("b");
  RoutineHandle handleB = other.AddComponent<Host>().StartRoutine(CountFrames(b));
  world.Destroy(other);
  world.Step(1 / 60.0f);
  EXPECT_FALSE(handleB.IsRunning());
  world.StepFrames(2);
  // Destruction waits for the end of the frame, so the routine is resumed once more in that step:
  // 1 + 1 = 2, and nothing after it.
  EXPECT_EQ(b, 2);
}

TEST(Routine, AwaitingAnotherRoutineResumesWhenItEnds) {
  std::vector<std::string> steps;
  World world;
  auto& host = world.CreateGameObject("h").AddComponent<Host>();
  // A coroutine lambda reaches its captures through the lambda object, so it is kept in a named
  // local that outlives the waits.
  auto inner = [&]() -> Routine {
    steps.push_back("inner.begin");
    co_await WaitSeconds{0.1f};
    steps.push_back("inner.end");
  };
  auto outer = [&]() -> Routine {
    steps.push_back("outer.begin");
    co_await inner();
    steps.push_back("outer.after");
    // Started on its own, the sibling has already noted inner.begin before the outer routine
    // begins to wait on its handle.
    RoutineHandle sibling = host.StartRoutine(inner());
    co_await sibling;
    steps.push_back("outer.end");
  };
  host.StartRoutine(outer());
  // 30 frames give 0.9375 s; each 0.1 s wait takes four of them (4/32 = 0.125).
  world.StepFrames(30, 1 / 32.0f);
  std::vector<std::string> expected = {"outer.begin", "inner.begin", "inner.end", "outer.after",
                                       "inner.begin", "inner.end", "outer.end"};
  EXPECT_EQ(steps, expected);
}

TEST(Routine, AnAwaitedRoutineHandsBackInTheFrameItEnds) {
  World world;
  auto& host = world.CreateGameObject("h").AddComponent<Host>();
  uint64_t innerEnded = 0, outerResumed = 0;
  auto inner = [&]() -> Routine {
    co_await WaitSeconds{0.1f};
    innerEnded = world.GetTime().frameCount;
  };
  auto outer = [&]() -> Routine {
    co_await inner();
    outerResumed = world.GetTime().frameCount;
  };
  host.StartRoutine(outer());
  world.StepFrames(30, 1 / 32.0f);
  // Without this, two zeros would pass as equal though neither routine had finished.
  ASSERT_GT(innerEnded, 0u);
  EXPECT_EQ(outerResumed, innerEnded);
}

TEST(Routine, StoppingItselfWhileRunningEndsAtTheNextWait) {
  World world;
  auto& host = world.CreateGameObject("h").AddComponent<Host>();
  RoutineHandle self;
  int after = 0;
  auto routine = [&]() -> Routine {
    // This wait lets StartRoutine return and fill in self before the routine uses it.
    co_await WaitNextFrame{};
    self.Stop();
    // Still runs, since Stop does not cut the body short; the routine ends at the wait below, so
    // the second increment is not reached.
    ++after;
    co_await WaitNextFrame{};
    ++after;
  };
  self = host.StartRoutine(routine());
  world.StepFrames(4);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(self.IsRunning());
}

TEST(Routine, ReservedRoutinesNeverRunAndLeaveTheirMemoryToThoseStartedLater) {
  World world;
  auto& host = world.CreateGameObject("h").AddComponent<Host>();
  int reserved = 0, started = 0;
  world.GetRoutines().Reserve(3, [&] { return CountFrames(reserved); });
  EXPECT_EQ(world.GetRoutines().RunningCount(), 0u);
  for (int i = 0; i < 3; ++i) host.StartRoutine(CountFrames(started));
  world.StepFrames(2);
  EXPECT_EQ(reserved, 0);
  // Three routines, each counting once at its start and once in both frames: 3 * 3 = 9.
  EXPECT_EQ(started, 9);
}

}  // namespace
}  // namespace engine
