#include <gtest/gtest.h>

#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsComponents.h"

namespace engine::testing {
namespace {

using PhysicsWorldTest = PhysicsFixture;

TEST_F(PhysicsWorldTest, WithAutomaticSimulationOffOnlySimulateMovesBodies) {
  Rigidbody& body = MakeCapsule("runner", {0, 10, 0});
  physics.SetAutoSimulation(false);
  world.StepFrames(30);
  EXPECT_EQ(body.GetPosition().y, 10.0f);

  physics.Simulate(0.1f);
  EXPECT_NEAR(body.GetPosition().y, 10.0f - 9.81f * 0.1f * 0.1f, 1e-4f);  // one step: v = g t, then x += v t

  physics.SetAutoSimulation(true);
  world.StepFrames(30);
  EXPECT_LT(body.GetPosition().y, 9.0f);
}

// A little pile: capsules dropped onto each other, one of them turned and pushed.
std::vector<Vector3> RunPile() {
  World world;
  PhysicsWorld& physics = PhysicsWorld::Of(world);
  GameObject& floor = world.CreateGameObject("floor");
  floor.GetTransform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<BoxCollider>().SetSize({40, 1, 40});
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 12; ++i) {
    GameObject& object = world.CreateGameObject("capsule");
    object.GetTransform().SetPosition({0.3f * (i % 3), 1.0f + 1.1f * i, 0.2f * (i % 2)});
    object.GetTransform().SetEulerAngles({10.0f * i, 0, 25.0f});
    bodies.push_back(&object.AddComponent<Rigidbody>());
    object.AddComponent<CapsuleCollider>();
  }
  bodies[5]->AddForce({2, 0, 1}, ForceMode::Impulse);
  world.StepFrames(120);
  std::vector<Vector3> positions;
  for (Rigidbody* body : bodies) positions.push_back(body->GetPosition());
  EXPECT_EQ(physics.GetBodyCount(), bodies.size());
  return positions;
}

TEST_F(PhysicsWorldTest, TwoIdenticalRunsGiveIdenticalPositions) {
  const std::vector<Vector3> first = RunPile();
  const std::vector<Vector3> second = RunPile();
  EXPECT_EQ(first, second);  // bit for bit
}

TEST_F(PhysicsWorldTest, GravityCanBeChanged) {
  physics.SetGravity({0, 0, 5});
  Rigidbody& body = MakeCapsule("drifter", {0, 0, 0});
  Steps(50);
  EXPECT_NEAR(body.GetVelocity().z, 5.0f, 1e-3f);
  EXPECT_EQ(body.GetPosition().y, 0.0f);
}

TEST_F(PhysicsWorldTest, ComponentsAreCreatedByNameAndClonedWithTheirFields) {
  RegisterPhysicsComponents();
  auto& registry = ComponentRegistry::Instance();
  for (const char* name : {"Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider", "CharacterJoint"}) {
    EXPECT_TRUE(registry.Has(name)) << name;
  }

  GameObject& original = world.CreateTemplate("enemy");
  auto& body = original.AddComponent<Rigidbody>();
  body.SetMass(3.0f);
  body.SetKinematic(true);
  body.SetFreezeRotation(true);
  auto& capsule = original.AddComponent<CapsuleCollider>();
  capsule.SetRadius(0.25f);
  capsule.SetHeight(1.5f);
  capsule.SetDirection(CapsuleCollider::Direction::Z);
  capsule.SetCenter({0, 0.75f, 0});
  capsule.SetTrigger(true);
  GameObject& bone = world.CreateTemplate("bone", &original.GetTransform());
  bone.AddComponent<Rigidbody>();
  auto& joint = bone.AddComponent<CharacterJoint>();
  joint.connectedBody = &body;
  joint.swingLimit = 30.0f;
  EXPECT_EQ(physics.GetBodyCount(), 0u);  // templates never run

  GameObject* clone = Instantiate(world, original);
  ASSERT_NE(clone, nullptr);
  auto* clonedBody = clone->GetComponent<Rigidbody>();
  auto* clonedCapsule = clone->GetComponent<CapsuleCollider>();
  ASSERT_TRUE(clonedBody && clonedCapsule);
  EXPECT_EQ(clonedBody->GetMass(), 3.0f);
  EXPECT_TRUE(clonedBody->IsKinematic());
  EXPECT_TRUE(clonedBody->GetConstraints().freezeRotationY);
  EXPECT_EQ(clonedCapsule->GetRadius(), 0.25f);
  EXPECT_EQ(clonedCapsule->GetHeight(), 1.5f);
  EXPECT_EQ(clonedCapsule->GetDirection(), CapsuleCollider::Direction::Z);
  EXPECT_EQ(clonedCapsule->GetCenter(), Vector3(0, 0.75f, 0));
  EXPECT_TRUE(clonedCapsule->IsTrigger());
  auto* clonedJoint = clone->GetTransform().GetChild(0)->GetGameObject().GetComponent<CharacterJoint>();
  ASSERT_NE(clonedJoint, nullptr);
  EXPECT_EQ(clonedJoint->connectedBody.Get(), clonedBody);
  EXPECT_EQ(clonedJoint->swingLimit, 30.0f);

  Steps(1);
  EXPECT_EQ(physics.GetBodyCount(), 2u);
  EXPECT_EQ(clonedCapsule->GetAttachedRigidbody(), clonedBody);
  EXPECT_TRUE(clonedJoint->IsBuilt());
}

TEST(CapsuleColliderFields, DirectionIsWrittenByNameAndAnUnknownOneIsBadData) {
  CapsuleCollider capsule;
  capsule.SetDirection(CapsuleCollider::Direction::Z);
  EXPECT_EQ(WriteRecord(capsule)["direction"], "z");
  ReadRecord(Json::parse(R"({"direction": 0})"), capsule);  // files from before the names
  EXPECT_EQ(capsule.GetDirection(), CapsuleCollider::Direction::X);
  EXPECT_THROW(ReadRecord(Json::parse(R"({"direction": 7})"), capsule), DataError);
  EXPECT_EQ(capsule.GetDirection(), CapsuleCollider::Direction::X);
}

TEST_F(PhysicsWorldTest, JointKeepsTwoBodiesTogether) {
  Rigidbody& anchor = MakeCapsule("upper", {0, 5, 0}, false);
  anchor.SetKinematic(true);
  Rigidbody& lower = MakeCapsule("lower", {0, 3, 0}, false);
  auto& joint = lower.GetGameObject().AddComponent<CharacterJoint>();
  joint.connectedBody = &anchor;
  joint.anchor = {0, 1, 0};  // where the capsules touch
  lower.AddForce({3, 0, 0}, ForceMode::VelocityChange);
  Steps(100);
  const Vector3 top = lower.GetTransform().TransformPoint({0, 1, 0});
  EXPECT_NEAR(glm::length(top - Vector3(0, 4, 0)), 0.0f, 0.05f);
  EXPECT_GT(glm::length(lower.GetPosition() - Vector3(0, 3, 0)), 0.01f);  // it did swing

  world.DestroyImmediate(joint);
  Steps(50);
  EXPECT_LT(lower.GetPosition().y, 0.0f);  // nothing holds it now
}

}  // namespace
}  // namespace engine::testing
