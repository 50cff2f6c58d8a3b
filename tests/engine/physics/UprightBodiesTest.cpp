/*
 * Tests bodies in layers marked upright, which are pushed apart along the ground by a solver of
 * their own instead of being simulated by Bullet. The first tests go through the physics world:
 * layers are read from JSON, bodies are made in them, and after some steps their distances and
 * poses are checked. Others cover the rules for valid layers and the messages for bodies that do
 * not fit. The last ones drive UprightContacts directly, to show that what it keeps between solves
 * does not change its results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/data/DataError.h"
#include "engine/data/FieldVisitor.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/physics/UprightContacts.h"

namespace engine::testing {
namespace {

// Throws DataError when an upright layer meets one that is not, which the tests of bad layers rely
// on.
CollisionLayers ReadLayers(const char* text) {
  CollisionLayers layers;
  ReadRecord(Json::parse(text), layers);
  return layers;
}

// Leaves out the height, since these bodies are pushed only along the ground. Two capsules of
// radius 0.3 just touch at a distance of 0.6, the number behind most limits below.
float GroundDistance(const Rigidbody& a, const Rigidbody& b) {
  const Vector3 d = a.GetPosition() - b.GetPosition();
  return std::sqrt(d.x * d.x + d.z * d.z);
}

// Characters' bodies: upright capsules 0.3 wide, standing on the ground, that never fall or turn.
class UprightBodiesTest : public PhysicsFixture {
 protected:
  UprightBodiesTest() {
    // Default names no layers to meet, but a layer is met only if it names the other one back.
    // Body and Ghost name only themselves, so neither meets Default, which is not upright, and the
    // set is valid.
    physics.SetLayers(ReadLayers(R"({"layers": [
      {"name": "Default"},
      {"name": "Body", "meets": ["Body"], "upright": true},
      {"name": "Ghost", "meets": ["Ghost"], "upright": true},
      {"name": "Loner", "meets": [], "upright": true}
    ]})"));
  }

  // Makes a body whose origin is at its feet: a capsule of height 2 centred at 1 reaches from 0 to
  // 2. With gravity off and y frozen it needs no floor to stand on.
  Rigidbody& MakeBody(const std::string& name, const Vector3& position, const char* layer = "Body") {
    GameObject& object = world.CreateGameObject(name);
    object.GetTransform().SetPosition(position);
    auto& body = object.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetFreezeRotation(true);
    // Starts from the body's present constraints so that the rotation frozen just above stays
    // frozen when they are written back.
    Rigidbody::Constraints constraints = body.GetConstraints();
    constraints.freezePositionY = true;
    body.SetConstraints(constraints);
    auto& capsule = object.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.3f);
    capsule.SetHeight(2.0f);
    capsule.SetCenter({0, 1, 0});
    capsule.SetLayer(layer);
    return body;
  }
};

TEST_F(UprightBodiesTest, TwoOverlappingBodiesArePushedApartEquallyAndComeToRest) {
  Rigidbody& left = MakeBody("left", {-0.2f, 0, 0});
  // The two start about 0.4 apart and so overlap by about 0.2. The small offset in z makes the
  // push run slightly across the axes.
  Rigidbody& right = MakeBody("right", {0.2f, 0, 0.05f});
  Steps(60);
  EXPECT_FALSE(left.IsSimulatedByBullet());
  EXPECT_GT(GroundDistance(left, right), 0.59f);
  EXPECT_LT(GroundDistance(left, right), 0.64f);
  EXPECT_NEAR(left.GetPosition().x, -right.GetPosition().x, 1e-4f);  // equal masses share the push
  EXPECT_EQ(left.GetPosition().y, 0.0f);
  EXPECT_EQ(left.GetRotation(), Quaternion(1, 0, 0, 0));
  const Vector3 rest = right.GetPosition();
  // More steps after coming to rest: a solver that kept correcting back and forth would show up as
  // a velocity or a drift here.
  Steps(20);
  EXPECT_LT(glm::length(right.GetVelocity()), 1e-3f);
  EXPECT_LT(glm::length(right.GetPosition() - rest), 1e-3f);
  EXPECT_GT(physics.GetUprightContactCount(), 0u);  // touching, at rest
}

// Neither the kinematic body nor the post, a collider without a body, may give way, so the dynamic
// bodies have to take the whole correction.
TEST_F(UprightBodiesTest, KinematicBodiesAndStaticCollidersAreNeverPushed) {
  Rigidbody& wall = MakeBody("kinematic", {0, 0, 0});
  wall.SetKinematic(true);
  Rigidbody& walker = MakeBody("walker", {0, 0, -2});
  GameObject& post = world.CreateGameObject("post");
  post.GetTransform().SetPosition({3, 1, 0});
  auto& pillar = post.AddComponent<SphereCollider>();
  pillar.SetRadius(0.5f);
  pillar.SetLayer("Body");
  // The post's radius of 0.5 and the body's 0.3 make 0.8, but the leaner starts only 0.4 from the
  // post's centre. It has to be pushed back to x = 2.2 while its own velocity drives it further
  // in.
  Rigidbody& leaner = MakeBody("leaner", {2.6f, 0, 0});
  // The velocities are set anew before every step because a contact takes them away. Unhindered,
  // the walker would go 60 * 0.02 * 2 = 2.4 and end at z = 0.4, beyond the body it must stop in
  // front of at -0.6.
  for (int i = 0; i < 60; ++i) {
    walker.SetVelocity({0, 0, 2});  // walks into the kinematic body
    leaner.SetVelocity({1, 0, 0});  // leans on the post
    Steps(1);
  }
  EXPECT_EQ(wall.GetPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(post.GetTransform().GetPosition(), Vector3(3, 1, 0));
  EXPECT_NEAR(walker.GetPosition().z, -0.6f, 0.03f);
  EXPECT_NEAR(walker.GetPosition().x, 0.0f, 1e-5f);
  EXPECT_NEAR(leaner.GetPosition().x, 3.0f - 0.8f, 0.03f);

  // A kinematic body moved into a dynamic one shoves it along.
  for (int i = 0; i < 30; ++i) {
    // 30 moves of 0.04 take the kinematic body to z = -1.2, past where the walker stood, so the
    // walker must have been shoved ahead of it.
    wall.MovePosition(wall.GetPosition() + Vector3(0, 0, -0.04f));
    Steps(1);
  }
  EXPECT_NEAR(wall.GetPosition().z, -1.2f, 1e-4f);
  EXPECT_LT(walker.GetPosition().z, wall.GetPosition().z - 0.55f);
}

TEST_F(UprightBodiesTest, FrozenAxesAreNeverMovedByAPush) {
  Rigidbody& rail = MakeBody("rail", {0, 0, 0});
  Rigidbody::Constraints constraints = rail.GetConstraints();
  constraints.freezePositionX = true;
  rail.SetConstraints(constraints);
  // The pusher stands behind the rail in x and a little to its +z side, so its push points along
  // +x and -z. The rail may take only the z part, and it slides out of the way in that direction.
  Rigidbody& pusher = MakeBody("pusher", {-0.3f, 0, 0.2f});
  for (int i = 0; i < 60; ++i) {
    pusher.SetVelocity({1, 0, 0});
    Steps(1);
  }
  // Exact, not near: a frozen axis must not pick up even a rounding error from the push.
  EXPECT_EQ(rail.GetPosition().x, 0.0f);
  EXPECT_EQ(rail.GetPosition().y, 0.0f);
  EXPECT_LT(rail.GetPosition().z, -0.1f);  // slid away along the axis it may move on
  EXPECT_GT(GroundDistance(rail, pusher), 0.57f);
  EXPECT_EQ(pusher.GetPosition().y, 0.0f);
}

// Both pairs start 0.1 apart, which is 0.5 deep in each other, so a single contact let through by
// mistake would move them clearly. One pair is kept apart by its layers, the other by the ignore
// list.
TEST_F(UprightBodiesTest, IgnoredPairsAndLayersThatDoNotMeetPassThrough) {
  Rigidbody& a = MakeBody("a", {0, 0, 0});
  Rigidbody& ghost = MakeBody("ghost", {0.1f, 0, 0}, "Ghost");
  Rigidbody& b = MakeBody("b", {5, 0, 0});
  Rigidbody& c = MakeBody("c", {5.1f, 0, 0});
  physics.IgnoreCollision(*b.GetComponent<CapsuleCollider>(), *c.GetComponent<CapsuleCollider>());
  Steps(30);
  EXPECT_EQ(a.GetPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(ghost.GetPosition(), Vector3(0.1f, 0, 0));
  EXPECT_EQ(b.GetPosition(), Vector3(5, 0, 0));
  EXPECT_EQ(c.GetPosition(), Vector3(5.1f, 0, 0));
  EXPECT_EQ(physics.GetUprightContactCount(), 0u);

  // Lifting the ignore while the two are still inside each other must bring the contact back and
  // part them.
  physics.IgnoreCollision(*b.GetComponent<CapsuleCollider>(), *c.GetComponent<CapsuleCollider>(), false);
  Steps(60);
  EXPECT_GT(GroundDistance(b, c), 0.59f);
}

// With no pair ignored: first all bodies in one layer that meets nothing, then two layers only.
TEST_F(UprightBodiesTest, LayersThatDoNotMeetPassThroughWithNoPairIgnored) {
  // Loner is an upright layer with an empty list, so its bodies do not meet even each other.
  Rigidbody& a = MakeBody("a", {0, 0, 0}, "Loner");
  Rigidbody& b = MakeBody("b", {0.1f, 0, 0}, "Loner");
  Steps(30);
  EXPECT_EQ(a.GetPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(b.GetPosition(), Vector3(0.1f, 0, 0));
  EXPECT_EQ(physics.GetUprightContactCount(), 0u);

  Rigidbody& c = MakeBody("c", {5, 0, 0});
  Rigidbody& ghost = MakeBody("ghost", {5.1f, 0, 0}, "Ghost");
  Steps(30);
  EXPECT_EQ(c.GetPosition(), Vector3(5, 0, 0));
  EXPECT_EQ(ghost.GetPosition(), Vector3(5.1f, 0, 0));
  EXPECT_EQ(physics.GetUprightContactCount(), 0u);
}

// 144 bodies start on a grid 1 apart, none touching, and all walk to the centre at 3 m/s for 6
// seconds. This puts steady pressure on many contacts at once, where errors would add up.
TEST_F(UprightBodiesTest, ACrowdDrivenTogetherEndsWithNoDeepOverlap) {
  std::vector<Rigidbody*> crowd;
  for (int i = 0; i < 12; ++i) {
    for (int j = 0; j < 12; ++j) crowd.push_back(&MakeBody("b", {i * 1.0f - 5.5f, 0, j * 1.0f - 5.5f}));
  }
  for (int step = 0; step < 300; ++step) {
    for (Rigidbody* body : crowd) {
      const Vector3 p = body->GetPosition();
      const float length = std::sqrt(p.x * p.x + p.z * p.z);
      // A body that has all but reached the centre has no clear direction, and dividing by its
      // distance would give a huge or undefined velocity.
      if (length > 1e-3f) body->SetVelocity(Vector3(-p.x, 0, -p.z) * (3.0f / length));
    }
    Steps(1);
  }
  float closest = 1e9f;
  float farthest = 0.0f;
  for (size_t i = 0; i < crowd.size(); ++i) {
    // The corner bodies start about 7.8 from the centre, so a farthest distance under 5 shows that
    // the crowd did close up. Without this check, bodies that never moved would pass the test on
    // the closest pair.
    farthest = std::max(farthest, glm::length(crowd[i]->GetPosition()));
    for (size_t j = i + 1; j < crowd.size(); ++j) closest = std::min(closest, GroundDistance(*crowd[i], *crowd[j]));
  }
  EXPECT_GT(closest, 0.6f - 0.1f);  // pressed, never through each other
  EXPECT_LT(farthest, 5.0f);        // and packed: they did walk together
}

TEST_F(UprightBodiesTest, EqualRunsGiveEqualPoses) {
  // Each run builds its own world, so nothing but the same calls in the same order connects the
  // two. The spheres stand 0.35 apart with a diameter of 0.6, so there are many contacts whose
  // order could change the result.
  auto run = [](std::vector<Vector3>& poses) {
    World w;
    PhysicsWorld& p = PhysicsWorld::Of(w);
    p.SetLayers(ReadLayers(R"({"layers": [{"name": "Body", "upright": true}]})"));
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 40; ++i) {
      GameObject& object = w.CreateGameObject("b");
      object.GetTransform().SetPosition({(i % 7) * 0.35f, 0, (i / 7) * 0.35f});
      auto& body = object.AddComponent<Rigidbody>();
      body.SetUseGravity(false);
      object.AddComponent<SphereCollider>().SetRadius(0.3f);
      bodies.push_back(&body);
    }
    for (int step = 0; step < 50; ++step) p.Simulate(0.02f);
    for (Rigidbody* body : bodies) poses.push_back(body->GetPosition());
  };
  std::vector<Vector3> first;
  std::vector<Vector3> second;
  run(first);
  run(second);
  // Compares the positions exactly, as even a difference in the last bit would show that the runs
  // took different paths.
  EXPECT_EQ(first, second);
  // Makes sure that the first body was pushed at all; two runs in which nothing happened would be
  // equal too.
  EXPECT_NE(first[0], Vector3(0, 0, 0));
}

// The first set breaks the rule from the upright side, by naming a layer that is not upright. In
// the second, Wall names Body, and Body, having no list of its own, meets it back.
TEST(UprightLayers, AnUprightLayerMeetingAnyOtherIsABadFile) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({"layers": [{"name": "Default"}, {"name": "Body", "meets": ["Body", "Default"], "upright": true}]})",
       "upright layer 'Body' meets 'Default', which is not upright"},
      // "*" reaches every layer that names it back.
      {R"({"layers": [{"name": "Body", "upright": true}, {"name": "Wall", "meets": ["Body"]}]})",
       "upright layer 'Body' meets 'Wall', which is not upright"},
  };
  for (const Case& c : cases) {
    try {
      ReadLayers(c.text);
      // Reached only if the bad layers were accepted, as ReadLayers has to throw before this.
      ADD_FAILURE() << c.text;
    } catch (const DataError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
  // Here Wall names only itself, so Body's open list does not reach it and the layers are valid.
  EXPECT_NO_THROW(ReadLayers(R"({"layers": [{"name": "Body", "upright": true}, {"name": "Wall", "meets": ["Wall"]}]})"));
}

TEST_F(UprightBodiesTest, BodiesThatCannotStandUprightAreReportedByName) {
  LogCapture capture;
  physics.SetLayers(ReadLayers(R"({"layers": [{"name": "Body", "upright": true}]})"));
  GameObject& crate = world.CreateGameObject("crate");
  crate.AddComponent<Rigidbody>();
  crate.AddComponent<BoxCollider>().SetLayer("Body");
  GameObject& beam = world.CreateGameObject("beam");
  beam.AddComponent<Rigidbody>();
  auto& lying = beam.AddComponent<CapsuleCollider>();
  // The shape would be allowed, but lying along X it does not stand upright, so it is reported
  // like the box.
  lying.SetDirection(CapsuleCollider::Direction::X);
  lying.SetLayer("Body");
  // Solids in an upright layer and another: Bullet keeps the body, and says so.
  physics.SetLayers(ReadLayers(R"({"layers": [{"name": "Default"}, {"name": "Body", "meets": ["Body"], "upright": true}]})"));
  GameObject& mixed = world.CreateGameObject("mixed");
  auto& mixedBody = mixed.AddComponent<Rigidbody>();
  mixed.AddComponent<SphereCollider>().SetLayer("Body");
  // The box gets no layer and so stays out of Body, which leaves one body with solids in an
  // upright layer and in another. The upright solver cannot take just a part of it.
  mixed.AddComponent<BoxCollider>();
  Steps(1);
  EXPECT_TRUE(capture.Contains("'crate' has a solid collider in upright layer 'Body'"));
  EXPECT_TRUE(capture.Contains("'beam' has a solid collider in upright layer 'Body'"));
  EXPECT_TRUE(capture.Contains("'mixed' has solid colliders in upright and other layers"));
  EXPECT_TRUE(mixedBody.IsSimulatedByBullet());

  // Bad layers set from code are refused whole: the world keeps the ones it had.
  CollisionLayers bad;
  // Both layers meet everything, so upright Body would meet Wall, which is not upright. The check
  // must hold for layers built in code as well as for those read from JSON.
  bad.layers = {{"Body", {"*"}, true}, {"Wall", {"*"}, false}};
  EXPECT_THROW(physics.SetLayers(bad), DataError);
  EXPECT_TRUE(physics.GetLayers().IsUpright(physics.GetLayers().IndexOf("Body")));
}

// One step of upright capsules standing at the given places, each with its own small velocity.
void SolveUprightsAt(UprightContacts& solver, const std::vector<Vector3>& places) {
  // Empties the solver for a new set of shapes, as a caller does in every step. What it keeps
  // beyond this is what the tests below are about.
  solver.Clear();
  for (uint32_t i = 0; i < places.size(); ++i) {
    UprightContacts::Body body;
    body.velocity = Vector3(0.1f * float(i % 3), 0, -0.2f);
    body.inverseMass = 1.0f;
    // The shape is the segment from the feet point to 1 above it, with radius 0.3. One body is
    // added for each shape in the same order, so GetBody(i) later belongs to places[i].
    solver.AddShape({nullptr, i, places[i], places[i] + Vector3(0, 1, 0), 0.3f, solver.AddBody(body)});
  }
  solver.Solve(1.0f / 60.0f, {});
}

// The solver keeps orders from step to step; shapes it saw before, moved a little or shuffled
// whole, must give what a fresh solver gives (none of the first shapes touch: nothing carried).
TEST(UprightContactsReuse, ShapesSeenBeforeSolveAsInAFreshSolver) {
  std::vector<Vector3> crowd;
  // Rows of 8 with neighbours 0.5 apart, closer than the 0.6 at which they touch, so each body has
  // contacts.
  for (int i = 0; i < 60; ++i) crowd.push_back({float(i % 8) * 0.5f, 0, float(i / 8) * 0.5f});
  std::vector<Vector3> apart;
  for (int i = 0; i < 60; ++i) apart.push_back({float(59 - i) * 7.0f, 0, float(i % 5) * 9.0f});  // reversed cells
  std::vector<Vector3> spread = crowd;  // a few cells on, most in order
  // Stretches the spacing from 0.5 to 0.65, just beyond touching, while keeping the arrangement.
  // This is the case of shapes that moved only a little, whereas apart puts them in reversed
  // order.
  for (Vector3& place : spread) place *= 1.3f;
  for (const std::vector<Vector3>* before : {&apart, &spread}) {
    UprightContacts reused;
    SolveUprightsAt(reused, *before);
    // The comparison is fair only if the first solve found no contacts; otherwise something
    // carried over from them could rightly change the next result.
    ASSERT_EQ(reused.GetContactCount(), 0u);
    UprightContacts fresh;
    SolveUprightsAt(reused, crowd);
    SolveUprightsAt(fresh, crowd);
    // Without contacts both solvers would return the velocities they were given, and the
    // comparison would prove nothing.
    ASSERT_GT(fresh.GetContactCount(), 0u);
    for (uint32_t i = 0; i < crowd.size(); ++i) {
      // Exact equality, because an order kept from before may save work but must not change the
      // order in which contacts are solved.
      EXPECT_EQ(reused.GetBody(i).velocity, fresh.GetBody(i).velocity) << i;
      EXPECT_EQ(reused.GetBody(i).push, fresh.GetBody(i).push) << i;
    }
  }
}

// A crowd packed in a few cells and the same crowd with a touching group far off (a field of
// cells too wide to count through): the crowd's bodies come out the same either way.
TEST(UprightContactsReuse, AFarGroupLeavesTheCrowdAsItWas) {
  std::vector<Vector3> crowd;
  for (int i = 0; i < 40; ++i) crowd.push_back({float(i % 8) * 0.5f, 0, float(i / 8) * 0.5f});
  std::vector<Vector3> withFarGroup = crowd;
  // Six bodies in a row 0.4 apart: each touches the next, but the one after that is 0.8 away, so
  // the group adds exactly five contacts. They are appended last, which keeps the crowd's indices
  // and starting velocities the same in both solvers.
  for (int i = 0; i < 6; ++i) withFarGroup.push_back({5000.0f + float(i) * 0.4f, 0, -3000.0f});
  UprightContacts alone;
  UprightContacts both;
  SolveUprightsAt(alone, crowd);
  SolveUprightsAt(both, withFarGroup);
  ASSERT_GT(alone.GetContactCount(), 0u);
  EXPECT_EQ(both.GetContactCount(), alone.GetContactCount() + 5);  // the far group's neighbours touch
  for (uint32_t i = 0; i < crowd.size(); ++i) {
    EXPECT_EQ(both.GetBody(i).velocity, alone.GetBody(i).velocity) << i;
    EXPECT_EQ(both.GetBody(i).push, alone.GetBody(i).push) << i;
  }
}

}  // namespace
}  // namespace engine::testing
