#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/data/FieldVisitor.h"
#include "engine/physics/CollisionLayers.h"

namespace engine::testing {
namespace {

using Log = std::vector<std::string>;

CollisionLayers ReadLayers(const char* text) {
  CollisionLayers layers;
  ReadRecord(Json::parse(text), layers);
  return layers;
}

TEST(CollisionLayers, APairMeetsOnlyWhenEachSideMeetsTheOther) {
  const CollisionLayers layers = ReadLayers(R"({"layers": [
    {"name": "Default"},
    {"name": "Hero", "meets": ["Enemy", "Finish"]},
    {"name": "Enemy", "meets": ["Hero", "Enemy"]},
    {"name": "Finish", "meets": ["*"]}
  ]})");
  struct Case {
    const char* a;
    const char* b;
    bool meet;
  } cases[] = {
      {"Default", "Default", true}, {"Default", "Hero", false},  // Hero does not list Default
      {"Hero", "Enemy", true},      {"Enemy", "Enemy", true},    {"Hero", "Hero", false},
      {"Finish", "Hero", true},     {"Finish", "Enemy", false},  // Enemy does not list Finish
      {"Finish", "Finish", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(layers.Meet(layers.IndexOf(c.a), layers.IndexOf(c.b)), c.meet) << c.a << " / " << c.b;
    EXPECT_EQ(layers.Meet(layers.IndexOf(c.b), layers.IndexOf(c.a)), c.meet) << c.b << " / " << c.a;
  }
}

TEST(CollisionLayers, UnknownNamesAreReportedAndFallBackToTheFirstLayer) {
  LogCapture capture;
  const CollisionLayers layers = ReadLayers(R"({"layers": [{"name": "Default"}, {"name": "Hero", "meets": ["Ghost"]}]})");
  EXPECT_TRUE(capture.Contains("'Hero' meets 'Ghost', which is no layer"));
  EXPECT_EQ(layers.IndexOf("Nowhere"), 0u);
  EXPECT_TRUE(capture.Contains("no layer named 'Nowhere'"));
  EXPECT_TRUE(CollisionLayers().Meet(3, 7));  // without layers everything meets
}

using LayeredPhysicsTest = PhysicsFixture;

TEST_F(LayeredPhysicsTest, LayersThatDoNotMeetGetNoTriggerEventsAndNoContact) {
  physics.SetLayers(ReadLayers(R"({"layers": [
    {"name": "Default"}, {"name": "Ghost", "meets": ["Ghost"]}, {"name": "Zone", "meets": ["Default"]}
  ]})"));
  MakeLogged<SphereCollider>("zone", {0, 0, 0}, true, false).SetLayer("Zone");
  MakeLogged<SphereCollider>("ghost", {0, 0, 0}, false, true).SetLayer("Ghost");
  MakeLogged<SphereCollider>("ball", {0.2f, 0, 0}, false, true);
  Steps(2);
  EXPECT_EQ(log, (Log{"zone enter ball", "ball enter zone"}));

  // A ghost falls through the floor that a default body stands on.
  MakeFloor();
  Rigidbody& ghost = MakeCapsule("falling ghost", {5, 1, 0});
  ghost.GetComponent<CapsuleCollider>()->SetLayer("Ghost");
  Rigidbody& stander = MakeCapsule("stander", {-5, 1, 0});
  Steps(30);
  EXPECT_LT(ghost.GetPosition().y, 0.0f);
  EXPECT_NEAR(stander.GetPosition().y, 1.0f, 0.05f);
}

TEST_F(LayeredPhysicsTest, CapsulesMeetByTheirShapeNotTheirBounds) {
  // Two thin slanted capsules side by side: their bounds overlap, their shapes only when close.
  auto make = [&](const char* name, const Vector3& at, float degrees) -> CapsuleCollider& {
    CapsuleCollider& capsule = MakeLogged<CapsuleCollider>(name, at, true, true);
    capsule.GetTransform().SetEulerAngles({0, 0, degrees});
    capsule.SetRadius(0.1f);
    capsule.SetHeight(3.0f);
    return capsule;
  };
  make("left", {0, 0, 0}, 45.0f);
  CapsuleCollider& right = make("right", {0.6f, 0, 0}, 45.0f);
  Steps(1);
  EXPECT_TRUE(log.empty());  // side by side, about 0.42 apart
  right.GetTransform().SetPosition({0.2f, 0, 0});  // about 0.14 apart
  Steps(1);
  EXPECT_EQ(log, (Log{"left enter right", "right enter left"}));
}

TEST_F(LayeredPhysicsTest, ATriggerAcrossManyCellsIsToldOnceOfEachOverlap) {
  BoxCollider& zone = MakeLogged<BoxCollider>("zone", {0, 0, 0}, true, false);
  zone.SetSize({30, 3, 30});
  for (int i = 0; i < 4; ++i) MakeLogged<SphereCollider>("ball" + std::to_string(i), {-9.0f + 6.0f * i, 0, 0}, false, true);
  Steps(3);
  EXPECT_EQ(log.size(), 8u);
  EXPECT_EQ(log.front(), "zone enter ball0");
}

TEST_F(LayeredPhysicsTest, ABodyThatTouchesNothingMovesExactlyAsBulletWouldMoveIt) {
  // The same body twice, in the same place: one with a trigger only (moved by the physics world),
  // one with a solid collider (moved by Bullet; a trigger never pushes).
  physics.SetGravity({0, -9.81f, 0.5f});
  Rigidbody* bodies[2];
  for (int i = 0; i < 2; ++i) {
    GameObject& object = world.CreateGameObject(i == 0 ? "own" : "bullet");
    object.GetTransform().SetPosition({0, 3, 0});
    object.GetTransform().SetEulerAngles({10, 20, 30});
    bodies[i] = &object.AddComponent<Rigidbody>();
    bodies[i]->SetDrag(0.7f);
    bodies[i]->SetAngularDrag(0.3f);
    object.AddComponent<SphereCollider>().SetTrigger(i == 0);
  }
  for (int step = 0; step < 40; ++step) {
    for (Rigidbody* body : bodies) {
      if (step == 3) body->AddForce({1, 4, 0}, ForceMode::Impulse);
      if (step == 9) body->SetAngularVelocity({0.5f, 2, 0});
      if (step % 7 == 0) body->AddForce({0, 0, 3});
    }
    Steps(1);
  }
  EXPECT_FALSE(bodies[0]->IsSimulatedByBullet());
  EXPECT_TRUE(bodies[1]->IsSimulatedByBullet());
  EXPECT_EQ(bodies[0]->GetPosition(), bodies[1]->GetPosition());
  EXPECT_EQ(bodies[0]->GetRotation(), bodies[1]->GetRotation());
  EXPECT_EQ(bodies[0]->GetVelocity(), bodies[1]->GetVelocity());
  EXPECT_EQ(bodies[0]->GetAngularVelocity(), bodies[1]->GetAngularVelocity());
}

}  // namespace
}  // namespace engine::testing
