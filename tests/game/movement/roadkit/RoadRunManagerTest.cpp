/*
 * Runs a road runner over straight courses and checks its distance along the road, its place
 * across the lane, its changes of lane and group and the events it raises. The fixture builds the
 * course, connects the runner, subscribes to its events, steps one frame and calls Init. Tests
 * that need movement then call RessetRun and step the world. The event handlers append to one
 * trace, so a single comparison covers the order of events and how often each came.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/movement/roadkit/CourseWorld.h"
#include "game/movement/roadkit/RoadRunManager.h"

using namespace VelkGames::Runner;
using engine::Vector3;

namespace {

using Groups = std::vector<std::vector<bool>>;

// A road runner of radius 0.5 on a course of 16-unit roads, 2 units wide, lanes 2 apart.
struct RoadRunnerWorld : CourseWorld {
  engine::GameObject& object = world.CreateGameObject("Runner");
  engine::CapsuleCollider& capsule = object.AddComponent<engine::CapsuleCollider>();
  engine::Rigidbody& body = object.AddComponent<engine::Rigidbody>();
  RoadRunManager& runner = object.AddComponent<RoadRunManager>();
  std::vector<std::string> trace;

  explicit RoadRunnerWorld(const std::vector<std::vector<bool>>& groups, bool canChange = true) {
    Build(groups, canChange);
    runner.body = &body;
    runner.capsule = &capsule;
    runner.speed = 0.25f;  // half a unit a frame
    // The handlers hold a pointer to this fixture and write to its trace, so the fixture has to
    // stay where it was built while the world is stepped.
    runner.OnEndRunning().Subscribe([this](IRunManager<PlayerManager>&, bool last) {
      trace.push_back(last ? "end last part" : "end");
    });
    runner.OnLastRoad().Subscribe([this](IRunManager<PlayerManager>&) { trace.push_back("last road"); });
    runner.OnPauseRunning().Subscribe([this](IRunManager<PlayerManager>&) { trace.push_back("pause"); });
    runner.OnTriggerRunning().Subscribe([this](bool) { trace.push_back("trigger"); });
    world.Step(kFrame);  // the course bends its roads on its first frame
    runner.Init(nullptr);
  }

  // Drags are measured against the screen's width, so a test that counts pixels sets a round one
  // first.
  void SetScreenWidth(int width) { world.GetSystem<engine::Screen>()->SetSize(width, 1920); }
};

}  // namespace

TEST(RoadRunManagerTest, InitPutsTheBodyHalfWayAlongItsFirstRoadNearTheLanesRightEdge) {
  RoadRunnerWorld w(Groups{{true, true}, {true, true}});
  EXPECT_FALSE(w.runner.IsInRun());
  // Half of the 16-unit road. RessetRun takes the runner back to 0, which is where the running
  // tests start counting.
  EXPECT_EQ(w.runner.GetPositionZ(), 8.0f);
  EXPECT_FLOAT_EQ(w.runner.GetDeltaXNormilized(), 0.9f);
  const Vector3 at = w.object.GetTransform().GetPosition();
  EXPECT_NEAR(at.z, 8.0f, 1e-4f);
  EXPECT_NEAR(at.y, 0.5f, 1e-4f);
  // Not running: a frame moves nothing.
  w.world.Step(GameplayWorld::kFrame);
  EXPECT_EQ(w.runner.GetPositionZ(), 8.0f);
}

TEST(RoadRunManagerTest, StepsForwardTwiceItsSpeedEveryFrameWhateverTheFrameLength) {
  RoadRunnerWorld w(Groups{{true}, {true}});
  w.runner.RessetRun(nullptr);
  EXPECT_EQ(w.trace, (std::vector<std::string>{"trigger"}));
  w.world.Step(1.0f / 60.0f);
  // Each step adds 2 x 0.25 = 0.5. The next frame is three times as long and still adds 0.5,
  // because the advance is counted per frame and not per second.
  EXPECT_FLOAT_EQ(w.runner.GetPositionZ(), 0.5f);
  w.world.Step(1.0f / 20.0f);
  EXPECT_FLOAT_EQ(w.runner.GetPositionZ(), 1.0f);
  // The target runs on the lane at the right-edge value: e = 2 x 0.5 - 0.5 = 0.5.
  EXPECT_NEAR(w.runner.GetTargetPosition().x, 0.5f * 0.9f, 1e-4f);
  EXPECT_NEAR(w.runner.GetTargetPosition().z, 1.0f, 1e-4f);
  EXPECT_EQ(w.runner.GetRunningParams().speed, 2.0f);
  EXPECT_EQ(w.runner.GetRunningParams().turn, 0.0f);
}

TEST(RoadRunManagerTest, WithoutAutoControlItAdvancesOnlyWhileThePointerIsHeld) {
  RoadRunnerWorld w(Groups{{true}});
  w.runner.autoControl = false;
  w.runner.RessetRun(nullptr);
  w.world.StepFrames(3, GameplayWorld::kFrame);
  EXPECT_EQ(w.runner.GetPositionZ(), 0.0f);
  w.pointer->Press(540, 500);
  w.world.StepFrames(4, GameplayWorld::kFrame);
  // Only the four held frames count, at 0.5 each. The three frames before the press and the three
  // after the release add nothing.
  EXPECT_FLOAT_EQ(w.runner.GetPositionZ(), 2.0f);
  w.pointer->Release();
  w.world.StepFrames(3, GameplayWorld::kFrame);
  EXPECT_FLOAT_EQ(w.runner.GetPositionZ(), 2.0f);
  EXPECT_EQ(w.trace, (std::vector<std::string>{"trigger", "pause"}));
}

TEST(RoadRunManagerTest, ReleasingThePointerPausesOnceWhileAutoControlRunsOn) {
  RoadRunnerWorld w(Groups{{true}});
  w.runner.RessetRun(nullptr);
  w.pointer->Press(540, 500);
  w.world.StepFrames(2, GameplayWorld::kFrame);
  w.pointer->Release();
  w.world.StepFrames(3, GameplayWorld::kFrame);
  EXPECT_EQ(w.trace, (std::vector<std::string>{"trigger", "pause"}));
  // All five frames count here, two held and three released: 5 x 0.5. The pause event does not
  // stop a runner under auto control.
  EXPECT_FLOAT_EQ(w.runner.GetPositionZ(), 2.5f);
}

TEST(RoadRunManagerTest, ADragAcrossASixthOfTheScreenMovesFromTheLanesCentreToItsEdge) {
  RoadRunnerWorld w(Groups{{true}}, false);
  w.SetScreenWidth(1200);
  w.runner.RessetRun(nullptr);
  // The runner otherwise starts at 0.9; from the centre, the drag alone accounts for the result.
  w.runner.SetDeltaXNormilized(0.0f);
  w.pointer->Press(600, 500);
  w.world.Step(GameplayWorld::kFrame);
  w.pointer->MoveTo(700, 500);
  w.world.Step(GameplayWorld::kFrame);
  // A sixth of 1200 is 200 pixels for the way from centre to edge, so 100 pixels give 0.5. The
  // next 200 would bring it to 1.5.
  EXPECT_FLOAT_EQ(w.runner.GetDeltaXNormilized(), 0.5f);
  w.pointer->MoveTo(900, 500);
  w.world.Step(GameplayWorld::kFrame);
  EXPECT_FLOAT_EQ(w.runner.GetDeltaXNormilized(), 1.0f);  // clamped: one lane, nowhere to go
  EXPECT_EQ(w.runner.GetRouadIndex(), 0);
}

// One push across a lane. deltaX is set before the frames are stepped, with -1 and 1 as the lane's
// left and right edges. Entering a neighbour puts the runner on the facing edge, which is the same
// place on the ground: the right edge of lane 0 is x = 0 + 1, and the left edge of lane 1 is x = 2
// - 1. Without a lane to enter, the value stops at the edge it was pushed against.
struct LaneCase {
  const char* name;
  bool canChange;
  int lanes;
  int fromLane;
  float deltaX;
  int lane;
  float deltaXAfterClamp;
};

TEST(RoadRunManagerTest, PushedPastALanesEdgeItEntersTheNeighbouringLaneWhereTheGroupAllows) {
  const std::vector<LaneCase> cases = {
      {"right into lane 1", true, 2, 0, 1.2f, 1, -1.0f},
      {"left into lane 0", true, 2, 1, -1.3f, 0, 1.0f},
      {"no changing in this group", false, 2, 0, 1.2f, 0, 1.0f},
      {"no lane further right", true, 2, 1, 1.2f, 1, 1.0f},
  };
  for (const auto& c : cases) {
    RoadRunnerWorld w({std::vector<bool>(static_cast<size_t>(c.lanes), true)}, c.canChange);
    w.runner.SetRouadIndex(c.fromLane);
    w.runner.RessetRun(nullptr);
    w.runner.SetDeltaXNormilized(c.deltaX);
    // A held pointer that does not move steers the value as it stands.
    w.pointer->Press(540, 500);
    w.world.Step(GameplayWorld::kFrame);
    w.world.Step(GameplayWorld::kFrame);
    EXPECT_EQ(w.runner.GetRouadIndex(), c.lane) << c.name;
    EXPECT_FLOAT_EQ(w.runner.GetDeltaXNormilized(), c.deltaXAfterClamp) << c.name;
    const float laneCentre = static_cast<float>(c.lane) * CourseWorld::kLaneSpacing;
    EXPECT_NEAR(w.runner.GetRoadManager()->GetTransform().GetPosition().x, laneCentre, 1e-4f) << c.name;
  }
}

TEST(RoadRunManagerTest, TowardALaneItCanEnterTheBodyReachesTheLanesVeryEdge) {
  RoadRunnerWorld w(Groups{{true, true}});
  w.runner.RessetRun(nullptr);
  w.pointer->Press(540, 500);
  // On a single lane the factor is only 0.5, which keeps the capsule inside the lane and would
  // give x = 0.45. With a lane to enter on that side, the radius is added back.
  w.world.StepFrames(2, GameplayWorld::kFrame);
  // deltaX 0.9 toward lane 1: e = 0.5 + radius = 1, the edge shared with lane 1.
  EXPECT_NEAR(w.runner.GetTargetPosition().x, 0.9f, 1e-4f);
}

TEST(RoadRunManagerTest, LeavesARoadPastItsEndDeltaAndStartsTheNextAtItsStartDelta) {
  RoadRunnerWorld w(Groups{{true}, {true}, {true}});
  auto& roads = w.roads.roadsGroup;
  roads[0].roadManagers[0]->endDelta = 2.0f;
  roads[1].roadManagers[0]->startDelta = 3.0f;
  w.runner.RessetRun(nullptr);
  // 28 frames of 0.5 reach 14, exactly the length 16 less the endDelta of 2, and the runner is
  // still on the first road. Only the next frame, which would make 14.5, moves it on. It then
  // starts at the startDelta of 3, without carrying over the extra 0.5.
  w.world.StepFrames(28, GameplayWorld::kFrame);
  EXPECT_EQ(w.runner.GetGroupIndex(), 0);
  EXPECT_FLOAT_EQ(w.runner.GetPositionZ(), 14.0f);
  w.world.Step(GameplayWorld::kFrame);
  EXPECT_EQ(w.runner.GetGroupIndex(), 1);
  EXPECT_FLOAT_EQ(w.runner.GetPositionZ(), 3.0f);
  EXPECT_NEAR(w.runner.GetTargetPosition().z, 16.0f + 3.0f, 1e-4f);
}

TEST(RoadRunManagerTest, RunningOutOfRoadsEndsTheRunOnceAfterTheLastRoad) {
  RoadRunnerWorld w(Groups{{true}, {true}, {true}});
  w.runner.SetIsLastPart(true);
  w.runner.RessetRun(nullptr);
  // A road takes 32 frames to its end and one more to leave it, so the run is over after 99 of
  // these 106 frames. The frames left over show that the end event is not repeated.
  w.world.StepFrames(3 * 32 + 10, GameplayWorld::kFrame);
  EXPECT_EQ(w.trace, (std::vector<std::string>{"trigger", "last road", "end last part"}));
  EXPECT_FALSE(w.runner.IsInRun());
  EXPECT_FALSE(w.runner.IsEnabled());
  EXPECT_EQ(w.runner.GetGroupIndex(), 3);
}

TEST(RoadRunManagerTest, SetLastRoadPutsTheRunnerOnTheThirdToLastGroupFaster) {
  RoadRunnerWorld w(Groups{{true}, {true}, {true}, {true}});
  w.runner.RessetRun(nullptr);
  w.runner.SetLastRoad();
  // With four groups the index becomes 2, while the road the runner stands on is that of group 1,
  // at z = 16. After this call the index and the road therefore belong to different groups.
  EXPECT_EQ(w.runner.GetGroupIndex(), 2);
  EXPECT_EQ(w.runner.GetSpeedValue(), 1.5f);
  EXPECT_FLOAT_EQ(w.runner.GetPositionZ(), 0.55f * 16.0f);
  EXPECT_NEAR(w.runner.GetRoadManager()->GetTransform().GetPosition().z, 16.0f, 1e-4f);
}
