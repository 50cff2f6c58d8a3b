#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/data/DataError.h"

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WeightedMode;

namespace {

struct Sample {
  float time;
  float expected;
};

void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples) {
  for (const Sample& sample : samples) {
    EXPECT_NEAR(curve.Evaluate(sample.time), sample.expected, 1e-5f) << "at t = " << sample.time;
  }
}

}  // namespace

TEST(AnimationCurve, FlatTangentsEaseInAndOutAndHoldTheEnds) {
  // Weights are stored but take no part while the weighted mode is none.
  AnimationCurve curve({Keyframe(0, 0, 0, 0, 0, 0), Keyframe(1, 1, 0, 0, 0.25f, 0)});
  ExpectSamples(curve, {{-5.0f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f},
                        {1.0f, 1.0f}, {3.0f, 1.0f}});
}

TEST(AnimationCurve, TangentsAreScaledByTheSegmentLength) {
  // Over a 2-second segment an out-tangent of 1 adds h10(s) * 2 * 1 to the flat ease.
  AnimationCurve curve({Keyframe(0, 0, 0, 1), Keyframe(2, 0, 0, 0)});
  ExpectSamples(curve, {{0.5f, 0.28125f}, {1.0f, 0.25f}, {1.5f, 0.09375f}});

  AnimationCurve line = AnimationCurve::Linear(1, 2, 3, 6);
  ExpectSamples(line, {{1.5f, 3.0f}, {2.0f, 4.0f}, {2.5f, 5.0f}});
}

TEST(AnimationCurve, PassesThroughEveryKeyAndPicksTheRightSegment) {
  AnimationCurve curve({Keyframe(0, 0, 3.25f, 3.25f), Keyframe(0.5f, 1, 0.017f, 0.017f),
                        Keyframe(1, 0, -3.339621f, -3.339621f)});
  ExpectSamples(curve, {{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
  EXPECT_GT(curve.Evaluate(0.25f), 0.5f);
  EXPECT_GT(curve.Evaluate(0.75f), 0.5f);
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheFirstValueOfTheSegment) {
  const float inf = std::numeric_limits<float>::infinity();
  AnimationCurve curve({Keyframe(0, 2, 0, inf), Keyframe(1, 5, 0, 0)});
  ExpectSamples(curve, {{0.5f, 2.0f}, {0.99f, 2.0f}, {1.0f, 5.0f}});
}

TEST(AnimationCurve, WeightedKeysBendTheTimeAxis) {
  auto weighted = [](float outWeight, float inWeight, float outTangent, float inTangent) {
    Keyframe a(0, 0, 0, outTangent, 0, outWeight);
    Keyframe b(1, 1, inTangent, 0, inWeight, 0);
    a.weightedMode = WeightedMode::Out;
    b.weightedMode = WeightedMode::In;
    return AnimationCurve({a, b});
  };
  // Weights of a third are the plain Hermite segment.
  AnimationCurve hermite({Keyframe(0, 0, 0, 2), Keyframe(1, 1, -1, 0)});
  AnimationCurve third = weighted(1.0f / 3.0f, 1.0f / 3.0f, 2, -1);
  for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) EXPECT_NEAR(third.Evaluate(t), hermite.Evaluate(t), 1e-4f) << t;

  // Zero weights pull both handles onto the ends: a flat-tangent segment becomes a straight line.
  AnimationCurve straight = weighted(0, 0, 0, 0);
  ExpectSamples(straight, {{0.25f, 0.25f}, {0.5f, 0.5f}, {0.8f, 0.8f}});

  // A long out-handle holds the value low for longer than the plain ease does.
  AnimationCurve slowStart = weighted(1, 1.0f / 3.0f, 0, 0);
  EXPECT_LT(slowStart.Evaluate(0.25f), AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f));
}

TEST(AnimationCurve, KeysAddedWithoutTangentsGetSmoothOnesThatFollowNewNeighbours) {
  AnimationCurve curve;
  EXPECT_EQ(curve.AddKey(0, 0), 0);
  EXPECT_EQ(curve.AddKey(2, 2), 1);
  EXPECT_FLOAT_EQ(curve.GetKey(0).outTangent, 1.0f);  // two keys: a straight line
  EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-6f);

  EXPECT_EQ(curve.AddKey(1, 3), 1);  // between the others
  EXPECT_EQ(curve.AddKey(1, 7), -1);  // a key already sits at t = 1
  EXPECT_FLOAT_EQ(curve.GetKey(1).inTangent, 1.0f);   // (2 - 0) / (2 - 0)
  EXPECT_FLOAT_EQ(curve.GetKey(0).outTangent, 3.0f);  // refreshed for its new neighbour
  EXPECT_FLOAT_EQ(curve.GetKey(2).inTangent, -1.0f);
  ExpectSamples(curve, {{0.0f, 0.0f}, {1.0f, 3.0f}, {2.0f, 2.0f}});

  // A key given tangents keeps them; moving it re-sorts the keys.
  EXPECT_EQ(curve.MoveKey(0, Keyframe(3, 1, 0, 0)), 2);
  EXPECT_FLOAT_EQ(curve.GetKey(2).inTangent, 0.0f);
  EXPECT_FLOAT_EQ(curve.GetStartTime(), 1.0f);
  EXPECT_EQ(curve.MoveKey(0, Keyframe(2, 1)), -1);
}

TEST(AnimationCurve, RoundTripsThroughJsonAndSortsKeysItReads) {
  Keyframe weightedKey(0.5f, 1, 0.2f, 0.4f, 0.1f, 0.9f);
  weightedKey.weightedMode = WeightedMode::Both;
  AnimationCurve curve({Keyframe(0, 0, 3.25f, 3.25f), weightedKey, Keyframe(1, 0)});
  std::string text = engine::ToJsonText(curve);
  EXPECT_NE(text.find("\"weightedMode\":\"both\""), std::string::npos) << text;

  AnimationCurve read;
  engine::FromJsonText(text, read);
  ASSERT_EQ(read.GetKeyCount(), 3);
  EXPECT_EQ(engine::ToJsonText(read), text);
  for (float t : {0.1f, 0.45f, 0.6f, 0.95f}) EXPECT_FLOAT_EQ(read.Evaluate(t), curve.Evaluate(t));

  AnimationCurve hand;
  engine::FromJsonText(R"({"keys":[{"time":2,"value":4,"tangentMode":"auto"},{"time":0,"value":0,"tangentMode":"auto"}]})",
                       hand);
  EXPECT_FLOAT_EQ(hand.GetKey(0).time, 0.0f);
  EXPECT_NEAR(hand.Evaluate(1.0f), 2.0f, 1e-6f);
}

TEST(AnimationCurve, MalformedKeyNamesTheMember) {
  AnimationCurve curve;
  try {
    engine::FromJsonText(R"({"keys":[{"time":0},{"time":1,"weightedMode":"sideways"}]})", curve);
    FAIL() << "no error";
  } catch (const engine::DataError& error) {
    EXPECT_NE(std::string(error.what()).find("keys[1].weightedMode"), std::string::npos) << error.what();
  }
}

TEST(AnimationCurve, ASearchStartedFromTheLastSegmentGivesTheSameBits) {
  AnimationCurve curve;
  for (int i = 0; i < 12; ++i) curve.AddKey(0.25f * static_cast<float>(i) * (1.0f + 0.01f * static_cast<float>(i)), static_cast<float>(i % 3));
  // Forward in small steps, a loop back to the start, jumps both ways, the ends and beyond.
  std::vector<float> times;
  for (float t = 0.0f; t < 3.2f; t += 1.0f / 60.0f) times.push_back(t);
  for (float t : {0.01f, 2.9f, 0.5f, 0.26f, 0.25f, 0.0f, -1.0f, 10.0f, 1.5f,
                  std::numeric_limits<float>::quiet_NaN(), 1.5f}) {
    times.push_back(t);
  }
  size_t segment = 0;
  for (float t : times) {
    const float hinted = curve.Evaluate(t, segment);
    const float searched = curve.Evaluate(t);
    EXPECT_EQ(std::memcmp(&hinted, &searched, sizeof(float)), 0) << "at " << t;
  }
  segment = 1000;  // a segment from another curve
  EXPECT_EQ(curve.Evaluate(1.0f, segment), curve.Evaluate(1.0f));
}
