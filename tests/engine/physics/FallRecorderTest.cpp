#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PhysicsFixture.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FallRecorder.h"

namespace engine::testing {
namespace {

TEST(PhysicsToAnimationData, FramesHoldHundredthsRoundedToTheNearest) {
  const PhysicsToAnimationFrame frame = MakeFrame(1.5f, {1, -0.25f, 0}, Quaternion(0.71f, 0, 0.71f, 0));
  EXPECT_EQ(frame, (PhysicsToAnimationFrame{150, {100, -25, 0}, {0, 71, 0}, 71}));

  struct Case {
    float value;
    int32_t expected;
  } cases[] = {
      {0.004f, 0},
      {-0.006f, -1},
      {-2.346f, -235},
      {1e9f, std::numeric_limits<int32_t>::max()},
      {-1e12f, std::numeric_limits<int32_t>::min()},
      {std::nanf(""), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ToHundredths(c.value), c.expected) << c.value;
}

TEST(PhysicsToAnimationData, JsonHasTheRecordedLayoutAndReadsBack) {
  PhysicsToAnimationDatas fall;
  fall.datas.push_back({{MakeFrame(0.25f, {0, 1, 0}, Identity())}});
  const Json json = WriteRecord(fall);
  EXPECT_EQ(json.dump(),
            R"({"datas":[{"frames":[{"time":25,"pos":{"x":0,"y":100,"z":0},"rot":{"x":0,"y":0,"z":0},"w":100}]}]})");
  PhysicsToAnimationDatas read;
  ReadRecord(json, read);
  ASSERT_EQ(read.datas.size(), 1u);
  EXPECT_EQ(read.datas[0].frames, fall.datas[0].frames);
}

using FallRecorderTest = PhysicsFixture;

TEST_F(FallRecorderTest, RecordsOneTrackPerActiveBodyInHierarchyOrderAtEachInterval) {
  MakeFloor();
  GameObject& skin = world.CreateGameObject("skin");
  auto bone = [&](const char* name, Transform* parent, const Vector3& local) -> Rigidbody& {
    GameObject& object = world.CreateGameObject(name, parent);
    object.GetTransform().SetLocalPosition(local);
    auto& body = object.AddComponent<Rigidbody>();
    auto& capsule = object.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.1f);
    capsule.SetHeight(0.6f);
    capsule.SetCenter({0, 0.3f, 0});
    return body;
  };
  Rigidbody& hips = bone("hips", &skin.GetTransform(), {0, 1, 0});
  Rigidbody& spine = bone("spine", &hips.GetTransform(), {0, 0.6f, 0});
  spine.GetGameObject().AddComponent<CharacterJoint>().connectedBody = &hips;
  Rigidbody& leg = bone("leg", &hips.GetTransform(), {0.2f, -0.6f, 0});
  leg.GetGameObject().AddComponent<CharacterJoint>().connectedBody = &hips;
  Rigidbody& head = bone("head", &spine.GetTransform(), {0, 0.6f, 0});
  head.GetGameObject().AddComponent<CharacterJoint>().connectedBody = &spine;
  GameObject& hidden = world.CreateGameObject("hidden", &hips.GetTransform());
  hidden.AddComponent<Rigidbody>();
  hidden.SetActive(false);

  const auto bodies = FallRecorder::CollectBodies(skin.GetTransform());
  EXPECT_EQ(bodies, (std::vector<Rigidbody*>{&hips, &spine, &head, &leg}));

  physics.SetAutoSimulation(false);
  hips.AddForce({0, 0, 3}, ForceMode::Impulse);
  const PhysicsToAnimationDatas fall = FallRecorder::Record(physics, skin.GetTransform(), {1.0f, 0.25f, 0.02f});
  ASSERT_EQ(fall.datas.size(), 4u);
  for (const auto& track : fall.datas) {
    std::vector<int32_t> times;
    for (const auto& frame : track.frames) times.push_back(frame.time);
    EXPECT_EQ(times, (std::vector<int32_t>{0, 25, 50, 75, 100}));
  }
  EXPECT_EQ(fall.datas[0].frames.front(), MakeFrame(0, {0, 1, 0}, Identity()));
  EXPECT_EQ(fall.datas[2].frames.front(), MakeFrame(0, {0, 0.6f, 0}, Identity()));
  EXPECT_LT(fall.datas[0].frames.back().pos.y, 100);  // the hips came down
  EXPECT_GT(fall.datas[0].frames.back().pos.z, 0);    // pushed forward
  // The joint holds the head on top of the spine: its local position barely changes.
  EXPECT_NEAR(fall.datas[2].frames.back().pos.y, 60, 5);
}

}  // namespace
}  // namespace engine::testing
