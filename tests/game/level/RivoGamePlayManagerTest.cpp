/*
 * Runs the level manager in small built worlds and checks what its periodic scan does: showing and
 * steering enemies, counting deaths, making hit effects and moving the attack form timers. Hits,
 * deaths and finish entries are raised directly by the tests, and time is then advanced in steps
 * chosen around the scan interval. Many results are therefore expected only after a wait such as
 * 0.8 s, not right after the event. Winning, losing, damage and health changes are observed
 * through the manager's events.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "game/support/LevelBuilder.h"

using builders::LevelWorld;
using builders::Marker;
using engine::Vector3;

namespace {

// Makes one marker per position and leaves its other fields at their defaults, which give a single
// enemy each.
std::vector<Marker> Singles(std::vector<Vector3> positions) {
  std::vector<Marker> markers;
  for (const auto& p : positions) markers.push_back({p});
  return markers;
}

TEST(RivoGamePlayManagerTest, InitMakesTheHeroAtTheStartAndEveryMarkersEnemies) {
  // A size of 3 by 3 gives a grid of 4 by 4, so 16 enemies and 17 with the single one. The last
  // stands half the size from its marker: 10 + 1.5 and 0 + 1.5.
  LevelWorld w({{{0, 0, 10}}, {{10, 0, 0}, {3, 1, 3}, false}});
  ASSERT_NE(w.hero, nullptr);
  EXPECT_EQ(w.manager->GetLevelResult().allEnemy, 17);
  ASSERT_EQ(w.manager->GetEnemyGroups().size(), 2u);
  EXPECT_EQ(w.manager->GetEnemyGroups()[1].enemies.size(), 16u);
  EXPECT_EQ(w.manager->GetEnemyGroups()[1].enemies.front()->GetGameObject().GetName(), "Enemy 0_0");
  EXPECT_EQ(w.manager->GetEnemyGroups()[1].enemies.back()->GetGameObject().GetName(), "Enemy 3_3");
  EXPECT_EQ(w.manager->GetEnemyGroups()[1].enemies.back()->GetTransform().GetPosition(), Vector3(11.5f, 0, 1.5f));
  EXPECT_EQ(w.camera.GetTransform().GetPosition(), Vector3(0, 12, -10));
  w.world.Step(GameplayWorld::kFrame);
  EXPECT_EQ(w.world.Find("Group0"), nullptr);  // markers are gone
  EXPECT_FALSE(w.level->GetArena()->startText->GetGameObject().IsActiveSelf());
}

TEST(RivoGamePlayManagerTest, AnInactiveMarkerMakesNoEnemies) {
  LevelWorld w({{{0, 0, 10}}, {{0, 0, 20}, {1, 1, 1}, true, false}});
  EXPECT_EQ(w.manager->GetLevelResult().allEnemy, 1);
  EXPECT_EQ(w.manager->GetEnemyGroups().size(), 1u);
}

TEST(RivoGamePlayManagerTest, ALevelWithoutEnemiesIsReportedWhenItLoads) {
  engine::LogCapture log;
  LevelWorld w({});
  EXPECT_EQ(w.manager->GetLevelResult().allEnemy, 0);
  EXPECT_TRUE(log.Contains("makes no enemies"));
}

TEST(RivoGamePlayManagerTest, ScansShowNearEnemiesAndSteerThemOnlyOnceTheRunStarted) {
  // The three distances straddle the limits: 34 is shown but too far to chase, 35 is just hidden,
  // and 25 is both shown and chased. The nearest is reported squared, 25 x 25 = 625.
  LevelWorld w(Singles({{0, 0, 34}, {0, 0, -35}, {25, 0, 0}}));
  auto enemies = w.Enemies();
  w.world.Step(GameplayWorld::kFrame);
  EXPECT_FALSE(enemies[0]->GetGameObject().IsActiveSelf());  // all hidden on the first frame
  w.Seconds(0.1f);
  EXPECT_TRUE(enemies[0]->GetGameObject().IsActiveSelf());
  EXPECT_FALSE(enemies[1]->GetGameObject().IsActiveSelf());  // exactly 35 units: hidden
  EXPECT_TRUE(enemies[2]->GetGameObject().IsActiveSelf());
  EXPECT_EQ(w.manager->GetNearEnemy(), enemies[2]);
  EXPECT_FLOAT_EQ(w.manager->GetMinDistance(), 625.0f);
  w.Seconds(1.5f);
  EXPECT_EQ(enemies[2]->GetTransform().GetPosition(), Vector3(25, 0, 0));  // no chase before play

  w.PressPlay();
  w.Seconds(1.6f);
  EXPECT_LT(enemies[2]->GetTransform().GetPosition().x, 24.5f);  // walking toward the hero
  EXPECT_EQ(enemies[0]->GetTransform().GetPosition().z, 34.0f);   // beyond 30 units: still
}

TEST(RivoGamePlayManagerTest, DeathsAreCountedAtTheNextScanOnlyAndOnce) {
  LevelWorld w(Singles({{0, 0, 10}, {0, 0, 12}}));
  std::vector<int> updates;
  w.manager->OnLevelUpdated.Subscribe([&](VelkGames::LevelResult& r) { updates.push_back(r.killedEnemies); });
  w.Seconds(0.1f);  // first scan done
  // The death falls just after a scan. It is still uncounted 0.5 s later and counted by 0.8 s,
  // once the next scan has run.
  w.Enemies()[0]->Destroy({0, 1, 0});
  w.Seconds(0.5f);
  EXPECT_EQ(w.manager->GetLevelResult().killedEnemies, 0);
  w.Seconds(0.3f);
  EXPECT_EQ(w.manager->GetLevelResult().killedEnemies, 1);
  // Several more scans pass here, and the single entry in updates shows that they don't count the
  // same death again.
  w.Seconds(2.0f);
  EXPECT_EQ(updates, std::vector<int>{1});
  EXPECT_EQ(w.manager->GetEnemyGroups()[0].enemies.size(), 0u);
  EXPECT_EQ(w.manager->GetEnemyGroups()[1].enemies.size(), 1u);
}

TEST(RivoGamePlayManagerTest, FinishWinsOnlyWithMoreThanHalfKilledAndPassesTwoSecondsAfterTheCheck) {
  // With four enemies, two killed is exactly half and must not win; three is the smallest winning
  // count.
  LevelWorld w(Singles({{0, 0, 10}, {0, 0, 12}, {0, 0, 14}, {0, 0, 16}}));
  double passedAt = -1;
  w.manager->OnLevelPassed.Subscribe([&](VelkGames::LevelResult& r) {
    EXPECT_TRUE(r.win);
    passedAt = w.Now();
  });
  engine::Collider& heroBody = *w.hero->GetComponent<engine::Collider>();
  w.Seconds(0.1f);
  auto enemies = w.Enemies();
  enemies[0]->Destroy({0, 1, 0});
  enemies[1]->Destroy({0, 1, 0});
  w.Seconds(0.8f);
  EXPECT_EQ(w.manager->GetLevelResult().killedEnemies, 2);
  w.finish->OnTriggerEnter(heroBody);  // 2 of 4: nothing
  EXPECT_FALSE(w.manager->levelPassed);
  enemies[2]->Destroy({0, 1, 0});
  w.Seconds(0.8f);
  // The finish reacts to the entry itself, so a hero who entered too early has to enter again once
  // enough deaths are counted.
  w.finish->OnTriggerEnter(heroBody);  // entering again after the count: won
  EXPECT_TRUE(w.manager->levelPassed);
  EXPECT_FALSE(w.hero->IsEnabled());
  const double entered = w.Now();
  w.Seconds(3.0f);
  ASSERT_GT(passedAt, 0);
  // The lower bound is the two-second wait. The upper one leaves 0.75 s for the check that begins
  // the wait to come round.
  EXPECT_GE(passedAt - entered, 2.0 - 1e-6);
  EXPECT_LE(passedAt - entered, 2.75 + 1e-6);
}

TEST(RivoGamePlayManagerTest, HeroDeathLosesTheLevel) {
  LevelWorld w(Singles({{0, 0, 10}}));
  int lost = 0;
  w.manager->OnLevelLosed.Subscribe([&](VelkGames::LevelResult& r) {
    EXPECT_FALSE(r.win);
    ++lost;
  });
  std::vector<float> health;
  w.manager->OnChangeHealth.Subscribe([&](float h) { health.push_back(h); });
  w.Seconds(1.0f);
  EnemyManager& enemy = *w.Enemies()[0];
  for (int i = 0; i < 3; ++i) {
    w.hero->OnEnemyHit(enemy);
    w.Seconds(0.6f);
  }
  EXPECT_EQ(health, (std::vector<float>{2.0f, 1.0f, 0.0f}));
  EXPECT_TRUE(w.manager->levelLosed);
  // More scans follow the death, and lost must still be 1 after them.
  w.Seconds(3.0f);
  EXPECT_EQ(lost, 1);
  EXPECT_EQ(w.device->GetVibrations(), (std::vector<int64_t>{200, 200, 200}));
}

TEST(RivoGamePlayManagerTest, AttackFormSwitchesAfterItsTimesByTheDistanceBands) {
  LevelWorld w(Singles({{0, 0, 20}}));
  // Short, unequal times let the test tell the two timers apart.
  w.manager->transformTime = 1.0f;
  w.manager->transformBackTime = 3.0f;
  int on = 0;
  w.Seconds(4.0f);  // far for longer than the way back takes
  EXPECT_FALSE(w.manager->IsInAttackMode());
  EnemyManager& enemy = *w.Enemies()[0];
  enemy.GetTransform().SetPosition({0, 0, 4});  // within 5 units, seen at the next scan
  const double movedAt = w.Now();
  double switchedAt = -1;
  // Steps frame by frame to catch the moment of the switch; the frame limit ends the loop if it
  // never comes.
  for (int i = 0; i < 200 && switchedAt < 0; ++i) {
    w.world.Step(GameplayWorld::kFrame);
    if (w.manager->IsInAttackMode()) switchedAt = w.Now();
  }
  ASSERT_GT(switchedAt, 0);
  // The next scan sees it (within one scan interval), then the form takes transformTime.
  EXPECT_GE(switchedAt - movedAt, 1.0 - 0.03);
  EXPECT_LE(switchedAt - movedAt, 1.0 + RivoGamePlayManager::kScanInterval + 0.05);
  on = w.hero->GetComponent<engine::Animator>()->GetBool("transform");
  EXPECT_TRUE(on);
  enemy.GetTransform().SetPosition({0, 0, 6});  // 5 to 7 units: neither timer moves
  w.Seconds(5.0f);
  EXPECT_TRUE(w.manager->IsInAttackMode());
  enemy.GetTransform().SetPosition({0, 0, 8});  // beyond 7: the back timer is long past its limit
  // 0.8 s is far less than the 3 s of transformBackTime, so leaving the form here depends on the 4
  // s spent at 20 units still being counted. A back timer reset on taking the form would fail this
  // check.
  w.Seconds(0.8f);
  EXPECT_FALSE(w.manager->IsInAttackMode());
  EXPECT_FALSE(w.hero->GetComponent<engine::Animator>()->GetBool("transform"));
}

TEST(RivoGamePlayManagerTest, AtExactlyFiveOrSevenUnitsNeitherTimerMoves) {
  LevelWorld w(Singles({{0, 0, 5}}));
  EnemyManager& enemy = *w.Enemies()[0];
  w.Seconds(3.0f);  // squared 25 exactly: not near enough to take the form
  EXPECT_FALSE(w.manager->IsInAttackMode());
  enemy.GetTransform().SetPosition({0, 0, 4});
  // transformTime keeps its default in this test, so it has to run out within these two seconds,
  // including the wait for a scan.
  w.Seconds(2.0f);
  ASSERT_TRUE(w.manager->IsInAttackMode());
  enemy.GetTransform().SetPosition({0, 0, 7});
  w.Seconds(5.0f);  // squared 49 exactly: not far enough to leave it
  EXPECT_TRUE(w.manager->IsInAttackMode());
}

TEST(RivoGamePlayManagerTest, HitVibrationsKeepASecondApartWhateverTheVibratorAllows) {
  LevelWorld w(Singles({{0, 0, 10}}));
  w.Seconds(1.2f);
  EnemyManager& enemy = *w.Enemies()[0];
  const struct {
    float after;  // seconds since the previous hit
    // The hits come 0, 0.5 and 1.1 s after the first. The second is inside the one-second interval
    // and adds nothing; the third is past it.
    size_t vibrations;
  } hits[] = {{0.0f, 1}, {0.5f, 1}, {0.6f, 2}};
  for (const auto& hit : hits) {
    w.Seconds(hit.after);
    // A vibrator that is never cooling down, so only the manager's own interval counts.
    w.manager->vibratorManager = &w.world.CreateGameObject("FreshVibrator").AddComponent<VibratorManager>();
    enemy.OnPlayerAtack.Raise();
    EXPECT_EQ(w.device->GetVibrations().size(), hit.vibrations) << w.Now();
  }
}

TEST(RivoGamePlayManagerTest, HitsBetweenScansMakeOneEffectEachFromTheirTemplateAndVibrateOncePerSecond) {
  struct Case {
    int hits;
    const char* effect;
  };
  // Three and four hits lie on the two sides of the limit where the group template replaces the
  // single one.
  for (const Case c : {Case{3, "Hit"}, Case{4, "GroupHit"}}) {
    LevelWorld w(Singles({{0, 0, 10}}));
    int raised = 0;
    w.manager->OnEnemyTakeDamage.Subscribe([&] { ++raised; });
    w.Seconds(1.2f);
    for (int i = 0; i < c.hits; ++i) w.Enemies()[0]->OnPlayerAtack.Raise();
    EXPECT_EQ(raised, c.hits);
    // Read before the wait, as the effects are expected at the skin's height plus the lift.
    const Vector3 skinAt = w.Enemies()[0]->GetEnemySkinManager()->GetTransform().GetPosition();
    w.Seconds(0.8f);
    EXPECT_EQ(w.CountEffects(c.effect), static_cast<size_t>(c.hits)) << c.effect;
    for (auto* particles : w.world.FindObjectsOfType<engine::ParticleSystem>(true)) {
      if (particles->GetGameObject().GetName() != c.effect) continue;
      EXPECT_NEAR(particles->GetTransform().GetPosition().y, skinAt.y + RivoGamePlayManager::kEffectLift, 1e-4f);
      EXPECT_FLOAT_EQ(RivoGamePlayManager::kEffectLift, 0.7f);
    }
    EXPECT_EQ(w.device->GetVibrations().size(), 1u);
    // Long enough for the shown effects to run out and be put away.
    w.Seconds(3.1f);
    EXPECT_EQ(w.CountEffects(c.effect), 0u) << c.effect;
    // Later hits show the effects put away again instead of making new ones.
    for (int i = 0; i < c.hits; ++i) w.Enemies()[0]->OnPlayerAtack.Raise();
    w.Seconds(0.8f);
    EXPECT_EQ(w.CountEffects(c.effect), static_cast<size_t>(c.hits)) << c.effect;
    // This count includes inactive effects. If it equals the number of hits, the second round
    // reused the first round's objects.
    EXPECT_EQ(w.CountEffects(c.effect, true), static_cast<size_t>(c.hits)) << c.effect;
  }
}

TEST(RivoGamePlayManagerTest, AnEffectOnAKilledEnemyIsPutAwayBeforeItsSkinGoesAndShownAgain) {
  LevelWorld w(Singles({{0, 0, 10}, {0, 0, 14}}));
  w.Seconds(1.2f);
  // Both pointers are taken before the death, because a counted death removes the enemy from its
  // group.
  EnemyManager* killed = w.Enemies()[0];
  EnemyManager* next = w.Enemies()[1];
  killed->OnPlayerAtack.Raise();
  // Hit and death come before the same scan, so the effect has to appear on an enemy that is
  // already dead.
  killed->Destroy({0, 1, 0});
  w.Seconds(0.8f);
  ASSERT_EQ(w.CountEffects("Hit"), 1u);
  w.Seconds(2.0f);  // the skin is removed two seconds after the death, before the effect's time is up
  EXPECT_EQ(w.CountEffects("Hit"), 0u);
  EXPECT_EQ(w.CountEffects("Hit", true), 1u);
  next->OnPlayerAtack.Raise();
  w.Seconds(0.8f);
  EXPECT_EQ(w.CountEffects("Hit"), 1u);
  // Still one object in total: the effect that left the dead enemy's skin now plays on the second
  // enemy.
  EXPECT_EQ(w.CountEffects("Hit", true), 1u);
  EXPECT_EQ(w.manager->GetShownEffectCount(), 1u);
}

}  // namespace
