/*
 * Checks the tweens by stepping a world in frames of an eighth of a second and comparing
 * transforms with worked-out curve values. GetAnimationTransform hands out a carrier object that
 * outlives scene loads, while the This forms run on the instance they are called on and end with
 * it. Final positions are compared exactly, after stepping past the nominal duration.
 */
#include "game/presentation/AnimationTransform.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

using VelkGames::AnimationTransform;
using engine::Vector3;

constexpr float kFrame = 0.125f;  // exact in binary, so elapsed times are exact

// GoogleTest builds a new fixture for each test, so each has its own world.
class AnimationTransformTest : public ::testing::Test {
 protected:
  engine::Transform& Object(const char* name = "Moved") { return world.CreateGameObject(name).GetTransform(); }
  void Frames(int count) { world.StepFrames(count, kFrame); }

  engine::World world;
};

TEST_F(AnimationTransformTest, TheCurvesHaveTheirShapes) {
  AnimationTransform& carrier = AnimationTransform::GetAnimationTransform(world);
  struct Case {
    float s, move, jump;
  };
  // A jump of -1 means that value is not checked. The move values fit smoothstep, 3s^2 - 2s^3: at
  // 0.25 that is 0.1875 - 0.03125 = 0.15625.
  for (const Case& c : {Case{0.0f, 0.0f, 0.0f}, Case{0.25f, 0.15625f, -1}, Case{0.5f, 0.5f, 1.0f}, Case{1.0f, 1.0f, 0.0f}}) {
    EXPECT_NEAR(carrier.GetMoveCurve().Evaluate(c.s), c.move, 1e-5f) << c.s;
    if (c.jump >= 0) {
      EXPECT_NEAR(carrier.GetJumpCurve().Evaluate(c.s), c.jump, 1e-4f) << c.s;
    }
  }
  // The same address twice: the curve is kept, not rebuilt on each call.
  EXPECT_EQ(&carrier.GetMoveCurve(), &carrier.GetMoveCurve());
}

TEST_F(AnimationTransformTest, MoveEasesAndSnapsToTheTarget) {
  engine::Transform& tfm = Object();
  AnimationTransform::Move(tfm, {8, 0, 0}, 1.0f);
  Frames(2);  // the step at t = 0.25 has been applied
  EXPECT_NEAR(tfm.GetPosition().x, 8 * 0.15625f, 1e-4f);
  Frames(2);
  EXPECT_NEAR(tfm.GetPosition().x, 4.0f, 1e-4f);
  // Twelve frames in all, 1.5 s, pass the 1 s duration.
  Frames(8);
  EXPECT_EQ(tfm.GetPosition(), Vector3(8, 0, 0));
}

TEST_F(AnimationTransformTest, JumpRisesAtTheMidpointAndLandsOnTheTarget) {
  engine::Transform& tfm = Object();
  bool landed = false;
  AnimationTransform::Jump(tfm, Vector3(4, 0, 0), 1.0f, 2.0f, [&] { landed = true; });
  Frames(4);
  // Halfway, 0.5 s in, the jump curve is 1, so the height is the full 2.
  EXPECT_NEAR(tfm.GetPosition().y, 2.0f, 1e-3f);
  EXPECT_FALSE(landed);
  Frames(6);
  EXPECT_EQ(tfm.GetPosition(), Vector3(4, 0, 0));
  EXPECT_TRUE(landed);
}

TEST_F(AnimationTransformTest, AJumpOntoATransformFollowsItToTheEnd) {
  engine::Transform& tfm = Object();
  engine::Transform& target = Object("Target");
  AnimationTransform::Jump(tfm, target, 0.5f, 1.0f);
  Frames(2);
  // Moved halfway through the 0.5 s jump; landing at the new place shows that the target is still
  // read during the jump.
  target.SetPosition({0, 0, 10});
  Frames(4);
  EXPECT_EQ(tfm.GetPosition(), Vector3(0, 0, 10));
}

TEST_F(AnimationTransformTest, RotateAndScaleReachTheirEnds) {
  engine::Transform& tfm = Object();
  AnimationTransform::Rotate(tfm, {1, 0, 0}, 0.5f);
  AnimationTransform::Scale(tfm, {3, 3, 3}, 0.5f);
  Frames(2);
  EXPECT_NEAR(tfm.GetLocalScale().x, 2.0f, 1e-5f) << "scale is linear";
  Frames(4);
  // The rotation argument is a direction to face, not Euler angles: forward ends on +x.
  EXPECT_NEAR(tfm.GetForward().x, 1.0f, 1e-5f);
  EXPECT_EQ(tfm.GetLocalScale(), Vector3(3, 3, 3));
}

TEST_F(AnimationTransformTest, MoveInCurveFinishesThenWaitsBeforeItsLastCallback) {
  engine::Transform& tfm = Object();
  std::vector<std::string> calls;
  // The first curve is flat at 0 and the second climbs to 1; the move ends 4 along +z and 1 up.
  // The last 0.5 is the wait between the two final callbacks.
  AnimationTransform::MoveInCurve(
      tfm, 0.5f, 2.0f, 4.0f, {0, 0, 1}, 1.0f, engine::AnimationCurve::Linear(0, 0, 1, 0),
      engine::AnimationCurve::Linear(0, 0, 1, 1), [&] { calls.push_back("moved"); }, [&] { calls.push_back("done"); },
      [&](float u) { calls.push_back(u == 1.0f ? "update 1" : "update"); }, 0.5f);
  // 0.75 s: the 0.5 s move is over, but the wait, which ends at about 1 s, is not.
  Frames(6);
  EXPECT_EQ(tfm.GetPosition(), Vector3(0, 1, 4));
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[calls.size() - 2], "update 1");
  EXPECT_EQ(calls.back(), "moved");
  Frames(4);
  EXPECT_EQ(calls.back(), "done");
}

TEST_F(AnimationTransformTest, ADestroyedTransformEndsTheTweenWithoutCallbacks) {
  engine::Transform& tfm = Object();
  bool called = false;
  AnimationTransform::Jump(tfm, Vector3(4, 0, 0), 1.0f, 2.0f, [&] { called = true; });
  Frames(2);
  world.Destroy(tfm.GetGameObject());
  // Runs past the 1 s duration, when the callback would have been due.
  Frames(10);
  EXPECT_FALSE(called);
}

TEST_F(AnimationTransformTest, TheCarrierSurvivesSceneLoadsAndIsMadeAgainWhenDestroyed) {
  AnimationTransform* first = &AnimationTransform::GetAnimationTransform(world);
  EXPECT_EQ(first->GetGameObject().GetName(), "AnimationTransform");
  world.LoadScene("Next");
  Frames(1);
  EXPECT_EQ(&AnimationTransform::GetAnimationTransform(world), first);
  world.DestroyImmediate(first->GetGameObject());
  AnimationTransform& second = AnimationTransform::GetAnimationTransform(world);
  // Compared by name, since a new object may reuse the old address.
  EXPECT_EQ(second.GetGameObject().GetName(), "AnimationTransform");
}

TEST_F(AnimationTransformTest, ThisFormsStopWithTheirInstance) {
  engine::Transform& tfm = Object();
  auto& local = world.CreateGameObject("Local").AddComponent<AnimationTransform>();
  local.ThisMove(tfm, {8, 0, 0}, 1.0f);
  Frames(2);
  world.Destroy(local.GetGameObject());
  // Twelve frames in all would have finished the 1 s move, so x stays short of 8 only if the tween
  // stopped.
  Frames(10);
  EXPECT_LT(tfm.GetPosition().x, 8.0f);
}

}  // namespace
