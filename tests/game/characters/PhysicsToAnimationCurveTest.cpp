/*
 * Checks that a track of whole-number frames becomes curves in seconds and units. Tracks are built
 * by hand, turned into a curve and sampled at, between and beyond their frames.
 */
#include <gtest/gtest.h>

#include "game/characters/PhysicsToAnimationCurve.h"

using namespace VelkGames::Animation;

namespace {

PhysicsToAnimationFrame Frame(int32_t time, engine::Vector3Int pos, engine::Vector3Int rot, int32_t w) {
  PhysicsToAnimationFrame f;
  f.time = time;
  f.pos = pos;
  f.rot = rot;
  f.w = w;
  return f;
}

TEST(PhysicsToAnimationCurveTest, HundredthsBecomeUnitsAtTheirTimes) {
  PhysicsToAnimationData track;
  // Time 150 is 1.5 s, and position -25 is -0.25.
  track.frames = {Frame(0, {0, 0, 0}, {0, 0, 0}, 100), Frame(150, {100, -25, 0}, {0, 71, 0}, 71)};
  PhysicsToAnimationCurve curve(track);
  EXPECT_FLOAT_EQ(curve.MaxTime(), 1.5f);
  const engine::Vector3 p = curve.EvaluatePosition(1.5f);
  EXPECT_NEAR(p.x, 1.0f, 1e-6f);
  EXPECT_NEAR(p.y, -0.25f, 1e-6f);
  EXPECT_NEAR(p.z, 0.0f, 1e-6f);
  const engine::Quaternion q = curve.EvaluateRotation(1.5f);
  EXPECT_NEAR(q.x, 0.0f, 1e-6f);
  // The rotation comes back as recorded, 0.71 and 0.71, slightly longer than a unit quaternion.
  // The bone in the playback test shows 0.7071, so normalising happens after the curve.
  EXPECT_NEAR(q.y, 0.71f, 1e-6f);
  EXPECT_NEAR(q.w, 0.71f, 1e-6f);
  // Held at the ends, smooth and within range between.
  EXPECT_NEAR(curve.EvaluatePosition(5.0f).x, 1.0f, 1e-6f);
  EXPECT_NEAR(curve.EvaluatePosition(-1.0f).x, 0.0f, 1e-6f);
  const float middle = curve.EvaluatePosition(0.75f).x;
  EXPECT_GT(middle, 0.0f);
  EXPECT_LT(middle, 1.0f);
}

TEST(PhysicsToAnimationCurveTest, EmptyTrackHasNoDurationAndEvaluatesToZero) {
  // No frames is valid input: playback code gets a duration of 0 and a zero position.
  PhysicsToAnimationCurve curve{PhysicsToAnimationData{}};
  EXPECT_EQ(curve.MaxTime(), 0.0f);
  EXPECT_EQ(curve.EvaluatePosition(1.0f), engine::Vector3(0.0f));
}

}  // namespace
