/*
 * Checks how a road's curve turns node positions into timed keys, what it answers at, between and
 * beyond those keys, and what changes when it is updated from moved nodes. The creation cases pass
 * plain lists of positions and rotations, while the update case uses transforms in a world because
 * it has to move nodes after the curve exists. Creating and updating both return the total length,
 * which is also what the key times are divided by.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/movement/roadkit/RoadAnimationCurve.h"
#include "support/VectorExpect.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

const std::vector<Quaternion> kThreeIdentities(3, engine::Identity());

}  // namespace

TEST(RoadAnimationCurveTest, KeysAreTimedByChordLengthAndTheLengthIsReturned) {
  RoadAnimationCurve curve;
  const float length = curve.CreateCurve({{0, 0, 0}, {0, 0, 3}, {0, 0, 10}}, kThreeIdentities);
  EXPECT_FLOAT_EQ(length, 10.0f);
  const std::vector<float> times = curve.GetKeyTimes();
  ASSERT_EQ(times.size(), 3u);
  EXPECT_FLOAT_EQ(times[0], 0.0f);
  // The chords are 3 and 7, so the middle key lies at 3 / 10.
  EXPECT_FLOAT_EQ(times[1], 0.3f);
  EXPECT_FLOAT_EQ(times[2], 1.0f);
}

TEST(RoadAnimationCurveTest, PassesThroughEveryNodeAndHoldsTheEndsOutside0To1) {
  RoadAnimationCurve curve;
  // Both chords have the same length, so the middle key is at 0.5. A straight line would then have
  // x = 1 at time 0.25, which is the value the last check has to exceed.
  const std::vector<Vector3> nodes = {{0, 0, 0}, {2, 1, 4}, {0, 0, 8}};
  curve.CreateCurve(nodes, kThreeIdentities);
  const std::vector<float> times = curve.GetKeyTimes();
  for (size_t i = 0; i < nodes.size(); ++i) ExpectNear(curve.EvaluatelocalPosition(times[i]), nodes[i]);
  ExpectNear(curve.EvaluatelocalPosition(1.5f), nodes.back());
  ExpectNear(curve.EvaluatelocalPosition(-1.0f), nodes.front());
  // Between keys it bulges smoothly toward the middle node, not a straight chord.
  EXPECT_GT(curve.EvaluatelocalPosition(0.25f).x, 1.0f);
}

TEST(RoadAnimationCurveTest, AnEmptyCurveAnswersTheOrigin) {
  RoadAnimationCurve curve;
  EXPECT_FALSE(curve.IsBuilt());
  ExpectNear(curve.EvaluatelocalPosition(0.5f), Vector3(0.0f));
}

TEST(RoadAnimationCurveTest, RotationsAreBlendedComponentWiseWithoutNormalising) {
  RoadAnimationCurve curve;
  const Quaternion quarter = engine::AngleAxis(90.0f, Vector3(0, 1, 0));
  curve.CreateCurve({{0, 0, 0}, {0, 0, 1}}, {engine::Identity(), quarter});
  const Quaternion middle = curve.EvaluatelocalRotation(0.5f);
  EXPECT_NEAR(middle.w, (1.0f + quarter.w) / 2.0f, 1e-4f);
  EXPECT_NEAR(middle.y, quarter.y / 2.0f, 1e-4f);
  // A quarter turn has w and y of about 0.707, so the blend has w of about 0.854 and y of about
  // 0.354. Its length is about 0.92, where a normalised blend would have 1.
  EXPECT_LT(glm::length(middle), 0.99f);
}

TEST(RoadAnimationCurveTest, UpdateRetimesTheKeysFromMovedNodesWithFlatTangents) {
  engine::World world;
  std::vector<engine::Ref<engine::Transform>> nodes;
  for (float z : {0.0f, 3.0f, 10.0f}) {
    engine::Transform& node = world.CreateGameObject("Node").GetTransform();
    node.SetLocalPosition({0, 0, z});
    nodes.emplace_back(&node);
  }
  RoadAnimationCurve curve;
  EXPECT_FLOAT_EQ(curve.CreateCurve(nodes), 10.0f);
  nodes[1]->SetLocalPosition({0, 0, 5});
  nodes[2]->SetLocalPosition({0, 0, 20});
  EXPECT_FLOAT_EQ(curve.UpdateCurve(nodes), 20.0f);
  const std::vector<float> times = curve.GetKeyTimes();
  // The chords are now 5 and 15, so the middle key moves from 0.3 to 5 / 20.
  EXPECT_FLOAT_EQ(times[1], 0.25f);
  // Flat tangents: the curve eases out of every key, so just past the first it has barely moved.
  EXPECT_LT(curve.EvaluatelocalPosition(0.01f).z, 0.05f);
  ExpectNear(curve.EvaluatelocalPosition(0.25f), {0, 0, 5});
}
