/*
 * Covers the hero's running, being hit, attacking, dying and winning, plus the blood timer on the
 * weapon's chain. Tests drive the hero through its public calls and the runner's events, then read
 * the animator's flags, the material colours and the recorded callbacks. Time matters throughout:
 * hits are limited by world time, while the flash and the end of an attack are counted in physics
 * steps. Init must run before the hero is used, as it copies the stats and records the start
 * colours.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "game/support/CharacterBuilders.h"
#include "game/support/GameplayWorld.h"

using engine::Vector3;

namespace {

// The hero has health 3 and each hit costs 1, so the third accepted hit kills. The enemy starts 20
// away, outside attack range.
struct HeroWorld : GameplayWorld {
  builders::Hero hero = builders::MakeHero(world, false);
  builders::Enemy enemy = builders::MakeEnemy(world, false);
  builders::Skin skin = builders::InstantiateSkin(world, builders::MakeSkin(world, true, 1.0f, 0.1f));
  VelkGames::PlayerData data = builders::MakePlayerData(3.0f, 1.0f, 1.5f);
  int killed = 0;
  std::vector<float> healths;

  HeroWorld() {
    enemy.manager->Setup(*skin.manager);
    enemy.manager->GetTransform().SetPosition({20, 0, 0});
    hero.player->Init(nullptr, data);
    hero.player->OnKilled.Subscribe([this] { ++killed; });
    hero.player->OnChangeHealth.Subscribe([this](float h) { healths.push_back(h); });
    world.Step(kFrame);
  }
  // Advances by whole frames. The small tolerance keeps rounding in the summed time from adding an
  // extra frame, which the exact half-second check depends on.
  void StepTo(double time) {
    while (Now() < time - 1e-9) world.Step(kFrame);
  }
};

TEST(PlayerManagerTest, TheHeroTurnsEveryFrameAndAStartedDragRunsAtNormalSpeed) {
  HeroWorld w;
  w.hero.player->StartRun();
  w.hero.animator->speed = 1.5f;  // as an attack leaves it
  w.hero.runner->StartControl(engine::Vector2(0.0f), VelkGames::Runner::RunnerState::Run);
  EXPECT_EQ(w.hero.animator->speed, 1.0f);
  EXPECT_TRUE(w.hero.animator->GetBool("run"));
  w.hero.runner->Control({1, 0, 0});
  const engine::Quaternion before = w.hero.body->GetRotation();
  w.world.Step(GameplayWorld::kFrame);
  EXPECT_GT(engine::Angle(w.hero.body->GetRotation(), before), 0.1f);
}

TEST(PlayerManagerTest, AfterStopRunTheRunnersDragsNoLongerMoveTheAnimation) {
  HeroWorld w;
  w.hero.player->StartRun();
  w.hero.player->StopRun();
  // The event is raised directly, so the test shows that the hero no longer listens, whatever the
  // runner itself would do.
  w.hero.runner->OnStartControl().Raise();
  EXPECT_FALSE(w.hero.animator->GetBool("run"));
  // Cleared by hand, so that a listener still attached would be seen setting it again.
  w.hero.animator->SetBool("idle", false);
  w.hero.runner->OnEndControl().Raise();
  EXPECT_FALSE(w.hero.animator->GetBool("idle"));
}

TEST(PlayerManagerTest, InitCopiesStatsAndRecordsStartColours) {
  engine::LogCapture log;
  GameplayWorld w;
  auto hero = builders::MakeHero(w.world, false);
  auto data = builders::MakePlayerData(5.0f, 2.0f, 1.5f);
  hero.player->Init(nullptr, data);
  EXPECT_EQ(hero.player->GetPlayerProbs().healt, 5.0f);
  EXPECT_EQ(hero.player->GetPlayerProbs().demag, 2.0f);
  EXPECT_EQ(hero.player->GetPlayerProbs().speed, 1.5f);
  EXPECT_EQ(hero.player->GetStartColors().size(), 2u);
  EXPECT_TRUE(log.Contains("StartColorsCount2"));
}

TEST(PlayerManagerTest, AcceptsAtMostOneHitEveryHalfSecondAndDiesAtExactlyZero) {
  HeroWorld w;
  w.StepTo(1.0);
  w.hero.player->OnEnemyHit(*w.enemy.manager);  // accepted: health 2
  const double first = w.Now();
  // The limit is strict: a hit is accepted only when more than 0.5 s have passed, so one more
  // frame makes the difference.
  w.StepTo(first + 0.5);
  w.hero.player->OnEnemyHit(*w.enemy.manager);  // exactly 0.5 s later: dropped
  w.world.Step(GameplayWorld::kFrame);
  w.hero.player->OnEnemyHit(*w.enemy.manager);  // 0.517 s: accepted, health 1
  // Three hits but two health changes; the dropped one raises no event.
  EXPECT_EQ(w.healths, (std::vector<float>{2.0f, 1.0f}));
  EXPECT_TRUE(w.hero.player->IsFlashing());
  EXPECT_EQ(w.killed, 0);

  // The third accepted hit takes health from 1 to 0, and zero already counts as dead.
  w.StepTo(w.Now() + 0.6);
  w.hero.player->OnEnemyHit(*w.enemy.manager);  // health 0: dead
  EXPECT_EQ(w.killed, 1);
  EXPECT_TRUE(w.hero.animator->GetBool("death"));
  EXPECT_FALSE(w.hero.player->IsEnabled());
  EXPECT_TRUE(w.hero.player->deadParticle->GetGameObject().IsActiveSelf());
  EXPECT_FALSE(w.hero.runner->IsEnabled());
}

TEST(PlayerManagerTest, FlashGoesToRedAndBackOverTwentyPhysicsStepsAndANewHitStartsFromTheStartColours) {
  HeroWorld w;
  // Raised through the returned reference, so the hits in this test cannot kill the hero and end
  // the flash early.
  w.hero.player->GetPlayerProbs().healt = 100.0f;
  w.StepTo(1.0);
  const engine::Color start = w.hero.skin->materials[0].color;
  std::vector<float> reds;  // the first material's red channel after each physics step
  w.hero.player->OnEnemyHit(*w.enemy.manager);
  // Sampled before any step: the first frame of the flash still shows the start colour.
  reds.push_back(w.hero.skin->materials[0].color.r);  // first frame of the flash, at once
  const uint64_t steps = w.world.GetTime().physicsStepCount;
  while (w.hero.player->IsFlashing()) {
    w.world.Step(GameplayWorld::kFrame);
    reds.push_back(w.hero.skin->materials[0].color.r);
  }
  EXPECT_EQ(w.world.GetTime().physicsStepCount - steps, 20u);
  EXPECT_FLOAT_EQ(reds.front(), start.r);
  EXPECT_FLOAT_EQ(*std::max_element(reds.begin(), reds.end()), 1.0f);
  // The last frame stays a tenth of the way from the start colour toward red.
  EXPECT_NEAR(w.hero.skin->materials[0].color.r, 1.0f + (start.r - 1.0f) * 0.9f, 1e-4f);

  w.StepTo(w.Now() + 0.6);
  w.hero.player->OnEnemyHit(*w.enemy.manager);
  w.world.Step(GameplayWorld::kFrame);
  w.world.Step(GameplayWorld::kFrame);
  w.StepTo(w.Now() + 0.51);
  w.hero.player->OnEnemyHit(*w.enemy.manager);  // restarts from the start colours
  // If a flash began from the current colour, the leftover tenth would add up and the hero would
  // grow redder with each hit.
  EXPECT_FLOAT_EQ(w.hero.skin->materials[0].color.r, start.r);
}

TEST(PlayerManagerTest, AttackStartsBelowNineStopsAboveSixteenAndRunsOnOneSecondWithoutTarget) {
  HeroWorld w;
  auto& enemy = w.enemy.manager->GetTransform();
  struct Step {
    float distanceSqrt;  // enemy distance along x
    bool attack;
  };
  // The order matters, as each step inherits the attack state of the one before. Squared, 3.0
  // gives 9 and does not start, 2.9 gives 8.41 and starts, 4.0 gives 16 and keeps going, 4.01
  // gives 16.08 and stops. The gap between the limits prevents flickering at the edge.
  const std::vector<Step> steps = {{3.0f, false}, {2.9f, true}, {4.0f, true}, {4.01f, false}, {2.0f, true}};
  for (const auto& s : steps) {
    enemy.SetPosition({s.distanceSqrt, 0, 0});
    w.hero.player->UpdateBehaviour(w.enemy.manager);
    EXPECT_EQ(w.hero.animator->GetBool("attack"), s.attack) << s.distanceSqrt;
    // 1.5 is the speed stat given to Init; outside an attack the animator returns to 1.
    EXPECT_FLOAT_EQ(w.hero.animator->speed, s.attack ? 1.5f : 1.0f) << s.distanceSqrt;
  }
  // No target: the attack plays on for a second of physics steps.
  int stepsUntilOff = 0;
  // The last step above left the attack on. Each call counts as one physics step although the
  // world is not stepped, and the cap of 100 ends the loop if the attack never stops.
  while (w.hero.animator->GetBool("attack") && stepsUntilOff < 100) {
    w.hero.player->UpdateBehaviour(nullptr);
    ++stepsUntilOff;
  }
  EXPECT_GE(stepsUntilOff, 50);
  // One extra step is allowed for rounding in the summed step times.
  EXPECT_LE(stepsUntilOff, 51);
  EXPECT_FALSE(w.hero.player->IsInAttack());
  EXPECT_FLOAT_EQ(w.hero.animator->speed, 1.0f);
}

TEST(PlayerManagerTest, VictoryStopsTheHeroWithOneOfTwoHappyPoses) {
  for (int i = 0; i < 6; ++i) {
    HeroWorld w;
    w.hero.player->StartRun();
    w.hero.player->StopPlayer(true);
    const int happy = w.hero.animator->GetInteger("happy");
    // The pose is picked at random, so either value passes.
    EXPECT_TRUE(happy == 1 || happy == 2) << happy;
    EXPECT_FALSE(w.hero.player->IsEnabled());
    EXPECT_FALSE(w.hero.runner->IsEnabled());
    EXPECT_FALSE(w.hero.animator->GetBool("idle"));
    w.world.StepFrames(i + 1);
  }
}

TEST(ChainManagerTest, BloodShowsForAnimTimeAndKillsDuringItChangeNothing) {
  GameplayWorld w;
  auto hero = builders::MakeHero(w.world, false);
  // The chain is read only after one frame has run, when its link to the hero is in place.
  w.world.Step(GameplayWorld::kFrame);
  EXPECT_EQ(hero.chain->GetPlayerManager(), hero.player);
  hero.chain->StartTimer();
  EXPECT_TRUE(hero.chain->bloodPartivle->GetGameObject().IsActiveSelf());
  w.Seconds(1.0f);
  // A second start one second in must not extend the timer: blood still shows at 2.9 s and is gone
  // at 3.1 s, counted from the first start.
  hero.chain->StartTimer();
  w.Seconds(1.9f);
  EXPECT_TRUE(hero.chain->bloodPartivle->GetGameObject().IsActiveSelf());
  w.Seconds(0.2f);
  EXPECT_FALSE(hero.chain->bloodPartivle->GetGameObject().IsActiveSelf());
  // True again once the timer has run out, so the next kill can show blood.
  EXPECT_TRUE(hero.chain->IsAnimateVFX());
}

}  // namespace
