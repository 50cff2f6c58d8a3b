/*
 * Puts rigid bodies into small scenes, runs a counted number of physics steps and compares the
 * resulting position, velocity and ownership with values worked out by hand. Steps counts physics
 * steps of 0.02 s, so a body at 1 m/s covers 0.2 in ten of them, and most expected numbers follow
 * from that. Many tests change something between two steps, such as a collider, a parent, a
 * transform or the kinematic flag, and check that the next step takes it up. Exact comparisons
 * mark values the simulation must not touch at all, while tolerances allow for contact and
 * rounding.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace engine::testing {
namespace {

using RigidbodyTest = PhysicsFixture;

TEST_F(RigidbodyTest, UprightCapsuleFallsOntoTheFloorAndComesToRest) {
  MakeFloor();
  Rigidbody& body = MakeCapsule("hero", {0, 5, 0});
  world.StepFrames(180);  // three seconds
  EXPECT_NEAR(body.GetPosition().y, 1.0f, 0.05f);  // half the capsule's height above the floor
  EXPECT_LT(glm::length(body.GetVelocity()), 0.05f);
  // The sideways tolerance is far tighter than the one for height: landing may leave a small
  // contact gap, but it must not push the capsule along the floor.
  EXPECT_NEAR(body.GetPosition().x, 0.0f, 1e-4f);
}

// With its long axis along X, the capsule's lowest point is one radius under its centre, so it
// rests at 0.5 where an upright one rests at 1.0. The direction is set after the collider was
// added, so the body has to simulate the changed shape.
TEST_F(RigidbodyTest, CapsuleLyingOnItsSideRestsAtItsRadius) {
  MakeFloor();
  GameObject& beam = world.CreateGameObject("beam");
  beam.GetTransform().SetPosition({0, 3, 0});
  beam.AddComponent<Rigidbody>();
  beam.AddComponent<CapsuleCollider>().SetDirection(CapsuleCollider::Direction::X);
  Steps(200);
  EXPECT_NEAR(beam.GetTransform().GetPosition().y, 0.5f, 0.05f);
}

TEST_F(RigidbodyTest, ColliderOnAChildIsPartOfTheParentBody) {
  MakeFloor();
  GameObject& root = world.CreateGameObject("root");
  root.GetTransform().SetPosition({0, 4, 0});
  auto& body = root.AddComponent<Rigidbody>();
  // Without this the body could tip over on its round end, and the heights expected below hold
  // only for an upright capsule.
  body.SetFreezeRotation(true);
  GameObject& child = world.CreateGameObject("legs", &root.GetTransform());
  child.GetTransform().SetLocalPosition({0, 1, 0});
  auto& capsule = child.AddComponent<CapsuleCollider>();
  Steps(150);
  // The collider sits on the child, which has no Rigidbody, so its owner is the body further up
  // the hierarchy.
  EXPECT_EQ(capsule.GetAttachedRigidbody(), &body);
  EXPECT_NEAR(root.GetTransform().GetPosition().y, 0.0f, 0.05f);  // the legs reach down from 1 to 0
  EXPECT_NEAR(child.GetTransform().GetPosition().y, 1.0f, 0.05f);
  // The only collider is centred 1 above the root. Since the root ends at height 0, the centre of
  // mass is at 1 in the world too.
  EXPECT_NEAR(body.GetCenterOfMass().y, 1.0f, 0.05f);
}

// The resting height shows which colliders the body is made of. It equals the distance from the
// body's origin down to its lowest point, and each change below moves that point.
TEST_F(RigidbodyTest, AddingAndRemovingCollidersReshapesTheBody) {
  MakeFloor();
  Rigidbody& body = MakeCapsule("hero", {0, 1, 0});
  Steps(10);
  GameObject& foot = world.CreateGameObject("foot", &body.GetTransform());
  // The sphere reaches 0.5 below its own centre, so the lowest point of the body becomes -1.5 -
  // 0.5 = -2 and it must stand at 2.
  foot.GetTransform().SetLocalPosition({0, -1.5f, 0});
  foot.AddComponent<SphereCollider>();
  body.SetPosition({0, 2.5f, 0});  // the foot would start inside the floor
  Steps(60);
  EXPECT_NEAR(body.GetPosition().y, 2.0f, 0.05f);  // standing on the foot now

  // With the foot gone the capsule's end, 1 below the origin, is the lowest point again, so the
  // body has to drop by 1 although nothing else disturbed it.
  world.DestroyImmediate(foot);
  Steps(60);
  EXPECT_NEAR(body.GetPosition().y, 1.0f, 0.05f);
  // Half of the new height is 1.5 while the body rests at 1, so the capsule suddenly reaches 0.5
  // into the floor and the contact has to lift it out.
  body.GetComponent<CapsuleCollider>()->SetHeight(3.0f);
  Steps(60);
  EXPECT_NEAR(body.GetPosition().y, 1.5f, 0.05f);
}

// Impulse divides the push by the mass (4 / 2 = 2), and VelocityChange adds it as it is. Force
// acts over the step and divides by mass (100 * 0.02 / 2 = 1), and Acceleration acts over the step
// without the mass (50 * 0.02 = 1).
TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirRule) {
  struct Case {
    ForceMode mode;
    float mass;
    Vector3 push;
    Vector3 expected;  // velocity after one 0.02 s step
  } cases[] = {
      {ForceMode::Impulse, 2.0f, {4, 0, 0}, {2, 0, 0}},
      {ForceMode::Impulse, 0.5f, {0, 1, -1}, {0, 2, -2}},
      {ForceMode::VelocityChange, 5.0f, {3, 0, 0}, {3, 0, 0}},
      {ForceMode::Force, 2.0f, {100, 0, 0}, {1, 0, 0}},
      {ForceMode::Acceleration, 4.0f, {0, 0, 50}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    Rigidbody& body = MakeCapsule("ball", {0, 10, 0});
    // Gravity would add its own share to y during the step and hide the effect of the push.
    body.SetUseGravity(false);
    body.SetMass(c.mass);
    body.AddForce(c.push, c.mode);
    Steps(1);
    const Vector3 v = body.GetVelocity();
    EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << static_cast<int>(c.mode) << " mass " << c.mass;
    EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << static_cast<int>(c.mode) << " mass " << c.mass;
    EXPECT_NEAR(v.z, c.expected.z, 1e-4f) << static_cast<int>(c.mode) << " mass " << c.mass;
    // Each case makes its ball at the same place, so the last one has to go before the next is
    // made, or the two would collide.
    world.DestroyImmediate(body.GetGameObject());
  }
}

TEST_F(RigidbodyTest, KinematicBodyIgnoresGravityAndForcesAndIsMovedByPosition) {
  MakeFloor();
  Rigidbody& body = MakeCapsule("runner", {0, 3, 0});
  body.SetKinematic(true);
  // The impulse is given while the body is kinematic and must leave no trace, neither now nor in
  // the ten steps that follow.
  body.AddForce({0, 100, 0}, ForceMode::Impulse);
  Steps(10);
  EXPECT_EQ(body.GetPosition(), Vector3(0, 3, 0));

  body.MovePosition({1, 3, 2});
  EXPECT_EQ(body.GetPosition(), Vector3(0, 3, 0));  // applied by the next step
  Steps(1);
  EXPECT_EQ(body.GetPosition(), Vector3(1, 3, 2));

  // Writing the transform is the second way to move a kinematic body; the step must accept the new
  // place and not write the old one back.
  body.GetTransform().SetPosition({-2, 1.5f, 0});
  Steps(1);
  EXPECT_EQ(body.GetPosition(), Vector3(-2, 1.5f, 0));
}

TEST_F(RigidbodyTest, KinematicBodyMovingThroughADynamicOnePushesIt) {
  MakeFloor();
  Rigidbody& pusher = MakeCapsule("pusher", {-2, 1, 0});
  pusher.SetKinematic(true);
  Rigidbody& ball = MakeCapsule("ball", {0, 1, 0});
  Steps(5);
  for (int i = 1; i <= 50; ++i) {
    // The pusher goes from -2 to 0.5 in steps of 0.05. Both capsules have a radius of 0.5, so they
    // touch once it passes -1, and from there on the ball has to give way.
    pusher.MovePosition({-2.0f + 0.05f * i, 1, 0});
    Steps(1);
  }
  EXPECT_GT(ball.GetPosition().x, 0.4f);
}

// A kinematic body without colliders sits out the steps at rest; a MovePosition brings it back
// from where its transform is, so its velocity is that move, not a leap from where it last was.
TEST_F(RigidbodyTest, KinematicBodyWithoutCollidersMovesOnFromWhereItsTransformIs) {
  GameObject& mover = world.CreateGameObject("mover");
  mover.GetTransform().SetPosition({-30, 1, 0});
  Rigidbody& body = mover.AddComponent<Rigidbody>();
  body.SetKinematic(true);
  Steps(2);
  // This jump of 30 happens while the body sits out the steps. If the later move were measured
  // from the old place, its velocity would come from a distance of 30.1 instead of 0.1.
  mover.GetTransform().SetPosition({0, 1, 0});
  Steps(2);
  EXPECT_EQ(body.GetVelocity(), Vector3(0.0f));
  body.MovePosition({0.1f, 1, 0});
  Steps(1);
  EXPECT_EQ(body.GetPosition(), Vector3(0.1f, 1, 0));
  EXPECT_NEAR(body.GetVelocity().x, 0.1f / physics.GetStepLength(), 1e-3f);
}

// A kinematic body with no collider sits out the steps; each way back into them counts from the
// next step on: a collider enabled on it, becoming dynamic, a MovePosition.
TEST_F(RigidbodyTest, IdleKinematicBodyTakesPartAgainWhenItGetsAColliderAVelocityOrATarget) {
  // Builds a body whose only collider is disabled, which counts as having none. The collider is a
  // trigger so that enabling it causes no contact with the other bodies, which all start at the
  // origin, and gravity is off so that only the change under test can move them.
  const auto makeIdle = [this](const char* name) -> Rigidbody& {
    GameObject& object = world.CreateGameObject(name);
    Rigidbody& body = object.AddComponent<Rigidbody>();
    body.SetKinematic(true);
    body.SetUseGravity(false);
    auto& collider = object.AddComponent<SphereCollider>();
    collider.SetTrigger(true);
    collider.SetEnabled(false);
    return body;
  };
  Rigidbody& carrier = makeIdle("carrier");
  Rigidbody& falling = makeIdle("falling");
  Rigidbody& mover = makeIdle("mover");
  Steps(2);

  // One at a time: each alone must bring its body back.
  carrier.GetComponent<SphereCollider>()->SetEnabled(true);
  // This step brings the carrier back in at its present place. Only then is there a previous
  // position from which the next transform change can yield a velocity.
  Steps(1);
  carrier.GetTransform().SetPosition({0.1f, 0, 0});  // a kinematic body taking part derives its velocity
  Steps(1);
  EXPECT_NEAR(carrier.GetVelocity().x, 0.1f / physics.GetStepLength(), 1e-3f);

  falling.SetKinematic(false);
  falling.SetVelocity({1, 0, 0});
  Steps(2);
  EXPECT_NEAR(falling.GetPosition().x, 2 * physics.GetStepLength(), 1e-5f);

  // The mover's collider is still disabled here, so the target alone has to bring it back.
  mover.MovePosition({0.1f, 0, 0});
  Steps(1);
  EXPECT_NEAR(mover.GetPosition().x, 0.1f, 1e-6f);
}

TEST_F(RigidbodyTest, BecomingDynamicTakesTheImpulseAtOnce) {
  Rigidbody& body = MakeCapsule("skin", {0, 2, 0});
  body.SetKinematic(true);
  body.SetUseGravity(false);
  Steps(2);
  body.SetKinematic(false);
  body.AddForce({0, 0, 10}, ForceMode::Impulse);
  // Read before any step: the impulse must reach the velocity at once, even though the body was
  // kinematic a moment ago. Five steps of 0.02 s at 10 m/s then give the distance of 1 checked
  // below.
  EXPECT_NEAR(body.GetVelocity().z, 10.0f, 1e-4f);
  Steps(5);
  EXPECT_NEAR(body.GetPosition().z, 1.0f, 1e-3f);
}

TEST_F(RigidbodyTest, FrozenAxesDoNotMove) {
  Rigidbody& body = MakeCapsule("slider", {0, 5, 0}, false);
  Rigidbody::Constraints frozen;
  frozen.freezePositionY = true;
  frozen.freezeRotationX = frozen.freezeRotationY = frozen.freezeRotationZ = true;
  body.SetConstraints(frozen);
  body.AddForce({1, 1, 0}, ForceMode::VelocityChange);
  // Sets a velocity along the frozen axis directly, besides the one AddForce gave. Adding to the
  // current value keeps the x part, which must still carry the body 25 * 0.02 = 0.5.
  body.SetVelocity(body.GetVelocity() + Vector3(0, 2, 0));
  body.SetAngularVelocity({3, 0, 0});
  Steps(25);
  EXPECT_NEAR(body.GetPosition().y, 5.0f, 1e-5f);
  EXPECT_NEAR(body.GetPosition().x, 0.5f, 1e-3f);
  EXPECT_NEAR(Angle(body.GetRotation(), Identity()), 0.0f, 1e-3f);
}

TEST_F(RigidbodyTest, MovingTheTransformOfADynamicBodyTeleportsItKeepingItsVelocity) {
  Rigidbody& body = MakeCapsule("hero", {0, 0, 0});
  body.SetUseGravity(false);
  body.SetVelocity({1, 0, 0});
  Steps(10);
  EXPECT_NEAR(body.GetPosition().x, 0.2f, 1e-4f);
  // For a dynamic body the jump is a teleport and not a motion. The step goes on from x = 10 with
  // the old 1 m/s, giving 10.02, and the distance jumped must not turn up in the velocity.
  body.GetTransform().SetPosition({10, 2, 0});
  Steps(1);
  EXPECT_NEAR(body.GetPosition().x, 10.02f, 1e-4f);
  EXPECT_NEAR(body.GetPosition().y, 2.0f, 1e-5f);
  EXPECT_NEAR(body.GetVelocity().x, 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, DisabledColliderAndInactiveBodyAreOutOfTheWorld) {
  BoxCollider& floor = MakeFloor();
  Rigidbody& body = MakeCapsule("hero", {0, 1, 0});
  Steps(20);
  EXPECT_NEAR(body.GetPosition().y, 1.0f, 0.05f);

  // The hero is at rest when its support vanishes, so it has to start falling without anything
  // touching it.
  floor.SetEnabled(false);
  Steps(20);
  EXPECT_LT(body.GetPosition().y, 0.5f);  // falls through where the floor was

  body.GetGameObject().SetActive(false);
  const Vector3 parked = body.GetPosition();
  Steps(20);
  EXPECT_EQ(body.GetPosition(), parked);
  // The floor's collider is disabled and the hero is inactive, so nothing is left in the world to
  // count.
  EXPECT_EQ(physics.GetBodyCount(), 0u);
}

// Moves in the hierarchy between steps: a collider joins the body it now sits under, and a body
// put under another is written back after it, so the parent's move does not shift it.
TEST_F(RigidbodyTest, ReparentingBetweenStepsChangesOwnersAndWriteBackOrder) {
  // Created before its later parent, so that creation order is the reverse of the order in which
  // the poses have to be written back.
  Rigidbody& child = MakeCapsule("child", {0, 0, 5});  // first in the list
  Rigidbody& parent = MakeCapsule("parent", {0, 0, 0});
  Rigidbody& other = MakeCapsule("other", {5, 0, 0});
  for (Rigidbody* body : {&child, &parent, &other}) body->SetUseGravity(false);
  GameObject& hand = world.CreateGameObject("hand", &parent.GetTransform());
  auto& sphere = hand.AddComponent<SphereCollider>();
  // As a trigger the sphere causes no contact forces when it changes owner while still inside the
  // other capsule.
  sphere.SetTrigger(true);
  Steps(1);
  EXPECT_EQ(sphere.GetAttachedRigidbody(), &parent);

  hand.GetTransform().SetParent(&other.GetTransform());
  Steps(1);
  EXPECT_EQ(sphere.GetAttachedRigidbody(), &other);

  child.GetTransform().SetParent(&parent.GetTransform());
  Steps(1);
  parent.SetVelocity({1, 0, 0});
  child.SetVelocity({0, 0, 1});
  // Both bodies move 0.2 in ten steps. If the child were written first, the parent's move along x
  // would drag it to 0.2 as well, so its x staying at 0 proves the order.
  Steps(10);
  EXPECT_NEAR(parent.GetPosition().x, 0.2f, 1e-4f);
  EXPECT_NEAR(child.GetPosition().x, 0.0f, 1e-4f);
  EXPECT_NEAR(child.GetPosition().z, 5.2f, 1e-4f);
}

}  // namespace
}  // namespace engine::testing
