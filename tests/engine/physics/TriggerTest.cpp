/*
 * Checks which objects are told about trigger overlaps, in what order and at what moment. Each
 * logged object appends a line such as "zone enter ball" to a shared log, and the tests compare
 * the whole log, so a missing, repeated or misplaced event fails as well. Clearing the log between
 * phases makes each comparison cover only what happened since. Overlaps begin in a physics step,
 * while an exit caused by disabling or deactivating is told at once, outside any step.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace engine::testing {
namespace {

using Log = std::vector<std::string>;
using TriggerTest = PhysicsFixture;

TEST_F(TriggerTest, OverlapEntersOnceTellingBothSidesAndExitsWhenTheyPart) {
  MakeLogged<BoxCollider>("zone", {0, 0, 0}, true, false);
  SphereCollider& ball = MakeLogged<SphereCollider>("ball", {-3, 0, 0}, false, true);
  Rigidbody& body = *ball.GetComponent<Rigidbody>();
  // Carries the ball from -3 to 3 in steps of 0.1, right through the zone. The overlap lasts for a
  // whole run of steps, yet the log may hold just one enter and one exit for each side.
  for (int i = 1; i <= 60; ++i) {
    body.MovePosition({-3.0f + 0.1f * i, 0, 0});
    Steps(1);
  }
  EXPECT_EQ(log, (Log{"zone enter ball", "ball enter zone", "zone exit ball", "ball exit zone"}));
}

// The hero has the body but no collider, and the weapon has the collider but no body of its own.
// The zone is told once, about the weapon, while both the weapon and the hero hear about the zone.
// The second step must add nothing.
TEST_F(TriggerTest, BodyObjectHearsAboutTriggersOfItsChildColliders) {
  MakeLogged<SphereCollider>("finish", {0, 0, 0}, true, false);
  GameObject& hero = world.CreateGameObject("hero");
  hero.AddComponent<Rigidbody>().SetKinematic(true);
  hero.AddComponent<TriggerLog>().log = &log;
  GameObject& weapon = world.CreateGameObject("weapon", &hero.GetTransform());
  weapon.GetTransform().SetLocalPosition({0.2f, 0, 0});
  weapon.AddComponent<SphereCollider>();
  weapon.AddComponent<TriggerLog>().log = &log;
  Steps(2);
  EXPECT_EQ(log, (Log{"finish enter weapon", "weapon enter finish", "hero enter finish"}));
}

TEST_F(TriggerTest, NoEventsWithoutARigidBodyOnEitherSide) {
  MakeLogged<BoxCollider>("zone", {0, 0, 0}, true, false);
  BoxCollider& wall = MakeLogged<BoxCollider>("wall", {5, 0, 0}, false, false);
  // Overlaps the first zone from the start, so two triggers without bodies are covered as well as
  // a trigger and a solid collider.
  MakeLogged<SphereCollider>("other zone", {0, 0.3f, 0}, true, false);
  Steps(2);
  wall.GetTransform().SetPosition({0.2f, 0, 0});  // a collider without body follows its transform
  Steps(2);
  EXPECT_TRUE(log.empty());
}

// Both colliders are triggers, and each side is still told once. One step is enough, since the two
// overlap from the start.
TEST_F(TriggerTest, TwoTriggersOnBodiesMeet) {
  MakeLogged<SphereCollider>("enemy", {0, 0, 0}, true, true);
  MakeLogged<CapsuleCollider>("hero", {0.5f, 0, 0}, true, true);
  Steps(1);
  EXPECT_EQ(log, (Log{"enemy enter hero", "hero enter enemy"}));
}

// The two ways of leaving differ in who can still listen. A deactivated ball hears nothing, so
// only the zone logs the exit, while disabling just the collider leaves the ball's object active
// and both sides log it.
TEST_F(TriggerTest, LeavingTheWorldEndsTheOverlapAtOnceAndComingBackEntersAgain) {
  struct Case {
    const char* how;
    void (*leave)(Collider&);
    void (*back)(Collider&);
    Log whileAway;  // told at once, before any further step
  } cases[] = {
      {"deactivate", [](Collider& c) { c.GetGameObject().SetActive(false); },
       [](Collider& c) { c.GetGameObject().SetActive(true); }, Log{"zone exit ball"}},
      {"disable", [](Collider& c) { c.SetEnabled(false); }, [](Collider& c) { c.SetEnabled(true); },
       Log{"zone exit ball", "ball exit zone"}},
  };
  for (const Case& c : cases) {
    Log events;
    // Each case gets its own world and log, so no overlap remembered from the case before can
    // change its events.
    World caseWorld;
    auto make = [&](const char* name, bool trigger, bool body) -> Collider& {
      GameObject& object = caseWorld.CreateGameObject(name);
      if (body) object.AddComponent<Rigidbody>().SetKinematic(true);
      auto& collider = object.AddComponent<SphereCollider>();
      collider.SetTrigger(trigger);
      object.AddComponent<TriggerLog>().log = &events;
      return collider;
    };
    make("zone", true, false);
    Collider& ball = make("ball", false, true);
    PhysicsWorld& caseWorldPhysics = PhysicsWorld::Of(caseWorld);
    caseWorldPhysics.Simulate(0.02f);
    EXPECT_EQ(events, (Log{"zone enter ball", "ball enter zone"})) << c.how;

    events.clear();
    c.leave(ball);
    EXPECT_EQ(events, c.whileAway) << c.how;
    // The exit was already told when the ball left; this step must not find the ended overlap and
    // tell it again.
    caseWorldPhysics.Simulate(0.02f);
    EXPECT_EQ(events, c.whileAway) << c.how;

    events.clear();
    c.back(ball);
    // Two steps, so that the log would show a second enter if the overlap were taken as new each
    // time.
    caseWorldPhysics.Simulate(0.02f);
    caseWorldPhysics.Simulate(0.02f);
    EXPECT_EQ(events, (Log{"zone enter ball", "ball enter zone"})) << c.how;
  }
}

TEST_F(TriggerTest, DestroyingAnOverlappingColliderTellsTheOtherSide) {
  MakeLogged<SphereCollider>("zone", {0, 0, 0}, true, false);
  SphereCollider& ball = MakeLogged<SphereCollider>("ball", {0, 0, 0}, false, true);
  Steps(1);
  log.clear();
  // The ball's own log line is not expected, as its object is being destroyed. The step after it
  // makes sure the zone is told once and not again.
  world.DestroyImmediate(ball.GetGameObject());
  Steps(1);
  EXPECT_EQ(log, (Log{"zone exit ball"}));
}

TEST_F(TriggerTest, IgnoredPairsGetNoEventsAndNoContact) {
  SphereCollider& zone = MakeLogged<SphereCollider>("zone", {0, 0, 0}, true, false);
  SphereCollider& ball = MakeLogged<SphereCollider>("ball", {0, 0, 0}, false, true);
  physics.IgnoreCollision(zone, ball);
  Steps(3);
  EXPECT_TRUE(log.empty());
  // Asked with the colliders the other way round: the ignored pair has no order.
  EXPECT_TRUE(physics.GetIgnoreCollision(ball, zone));

  // The two still overlap, so lifting the ignore counts as an enter, and ignoring them again below
  // counts as an exit for both sides although neither has moved.
  physics.IgnoreCollision(zone, ball, false);
  Steps(1);
  EXPECT_EQ(log, (Log{"zone enter ball", "ball enter zone"}));
  log.clear();
  physics.IgnoreCollision(ball, zone);
  Steps(1);
  EXPECT_EQ(log, (Log{"zone exit ball", "ball exit zone"}));

  // A solid pair: the ignored floor lets the body fall through, the other floor does not.
  BoxCollider& floor = MakeFloor();
  Rigidbody& faller = MakeCapsule("faller", {5, 1, 0});
  Rigidbody& stander = MakeCapsule("stander", {-5, 1, 0});
  // Only this pair of colliders is ignored, so the same floor lets the faller through and carries
  // the stander.
  physics.IgnoreCollision(floor, *faller.GetComponent<CapsuleCollider>());
  Steps(30);
  EXPECT_LT(faller.GetPosition().y, 0.0f);
  EXPECT_NEAR(stander.GetPosition().y, 1.0f, 0.05f);
}

// Enough pairs for the overlap table to grow several times and to end overlaps out of the
// middle of its runs: every other ball leaves its zone, comes back, then a zone goes.
TEST_F(TriggerTest, ManyOverlapsEnterAndExitInTheOrderTheCollidersCameIn) {
  // The 12 zones stand 3 apart so that no ball reaches a neighbouring zone. Their 6 balls each are
  // at most 0.5 from the zone's centre, which gives 72 overlaps and two log lines for each.
  constexpr int kZones = 12;
  constexpr int kBallsPerZone = 6;
  std::vector<Transform*> leaving;
  Log leaves;
  Log returns;
  std::vector<SphereCollider*> zones;
  for (int z = 0; z < kZones; ++z) {
    const std::string zone = "zone" + std::to_string(z);
    zones.push_back(&MakeLogged<SphereCollider>(zone, {3.0f * z, 0, 0}, true, false));
    for (int b = 0; b < kBallsPerZone; ++b) {
      const std::string ball = zone + "ball" + std::to_string(b);
      SphereCollider& collider = MakeLogged<SphereCollider>(ball, {3.0f * z, 0.1f * b, 0}, false, true);
      // Balls 1, 3 and 5 of each zone leave, 36 in all. The expected lines are collected here, in
      // creation order, which is the order the events must come in.
      if (b % 2 == 0) continue;
      leaving.push_back(&collider.GetTransform());
      leaves.insert(leaves.end(), {zone + " exit " + ball, ball + " exit " + zone});
      returns.insert(returns.end(), {zone + " enter " + ball, ball + " enter " + zone});
    }
  }
  Steps(1);
  EXPECT_EQ(log.size(), 2u * kZones * kBallsPerZone);
  log.clear();

  for (Transform* ball : leaving) ball->SetPosition(ball->GetPosition() + Vector3(0, 0, 10));
  Steps(2);
  EXPECT_EQ(log, leaves);
  log.clear();
  for (Transform* ball : leaving) ball->SetPosition(ball->GetPosition() - Vector3(0, 0, 10));
  Steps(2);
  EXPECT_EQ(log, returns);
  log.clear();

  // The odd balls re-entered later than the even ones, yet the exits must come in the order 0 to
  // 5, so the order follows the colliders and not the time of entering. The log is compared
  // without a step in between.
  zones[5]->SetEnabled(false);
  Log ended;
  for (int b = 0; b < kBallsPerZone; ++b) {
    const std::string ball = "zone5ball" + std::to_string(b);
    ended.insert(ended.end(), {"zone5 exit " + ball, ball + " exit zone5"});
  }
  EXPECT_EQ(log, ended);
  log.clear();
  Steps(2);
  EXPECT_TRUE(log.empty());
}

TEST_F(TriggerTest, CallbacksComeFromThePhysicsStepOfTheFrameLoop) {
  MakeLogged<SphereCollider>("zone", {0, 0, 0}, true, false);
  MakeLogged<SphereCollider>("ball", {0, 0, 0}, false, true);
  world.Step(0.01f);  // no physics step due yet
  EXPECT_TRUE(log.empty());
  // The two frames add up to 0.02 s, so one physics step runs now and both sides are told.
  world.Step(0.01f);
  EXPECT_EQ(log.size(), 2u);
}

}  // namespace
}  // namespace engine::testing
