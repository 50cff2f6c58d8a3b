#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/EnemyManager.h"
#include "game/characters/EnemySkinManager.h"
#include "game/core/config/RivoPlayerConfig.h"
#include "game/level/HitBudget.h"
#include "game/level/HitEffectPool.h"
#include "game/support/LevelFixture.h"

namespace {

size_t CountNamed(const engine::World& world, const std::string& name) {
  size_t n = 0;
  for (auto* particles : world.FindObjectsOfType<engine::ParticleSystem>(true)) {
    if (particles->GetGameObject().GetName() == name) ++n;
  }
  return n;
}

TEST(HitBudgetTest, EnemiesInReachAreBoundedByHowTightlyTheirBodiesPackAroundTheWeaponsCircle) {
  const struct {
    HitReach reach;
    size_t most;
  } cases[] = {
      // Centres 0.6 to 2.75 from the hero: ring 0.3 to 3.05 widened, 28.94 / 0.3118 per body.
      {{1.6f, 0.7f, 0.45f, 0.3f, 0.3f}, 93},
      // A weapon close in reaches the enemies touching the hero: the ring starts at their bodies.
      {{0.5f, 0.7f, 0.45f, 0.3f, 0.3f}, 38},
      // Bigger bodies, fewer of them: ring 0.3 to 3.75 widened (43.89) over 1.2471 per body.
      {{2.0f, 0.5f, 0.65f, 0.6f, 0.3f}, 36},
      {{1.6f, 0.7f, 0.45f, 0.0f, 0.3f}, 0},  // no body to count by
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MostEnemiesInReach(c.reach), c.most) << c.reach.weaponDistance << " " << c.reach.enemyBodyRadius;
  }
}

TEST(HitBudgetTest, HitsCountEachEnemyInReachOnceATurnButNoMoreThanItTakesToKillThem) {
  const struct {
    size_t enemies, hitsToKill, inReach;
    double turns;
    size_t most;
  } cases[] = {
      {1000, 0, 93, 5.0, 558},  // never dying: five turns and the one under way
      {1000, 0, 93, 5.2, 651},
      {1000, 3, 93, 5.0, 558},  // more enemies than the swing can reach
      {30, 1, 93, 5.0, 30},     // each dies at its first hit
      {30, 2, 93, 5.0, 60},
      {10, 0, 93, 0.0, 93},     // a weapon that does not turn still meets each once
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MostHits(c.enemies, c.hitsToKill, c.inReach, c.turns), c.most) << c.enemies << " " << c.turns;
  }
}

TEST(HitBudgetTest, AFilledPoolShowsThatManyEffectsWithoutNewObjectsAndMakesMoreOnlyBeyondIt) {
  GameplayWorld w;
  engine::World& world = w.world;
  auto& effect = world.CreateGameObject("Spark").AddComponent<engine::ParticleSystem>();
  effect.playOnAwake = false;
  auto& target = world.CreateGameObject("Target").GetTransform();
  HitEffectPool pool;
  pool.Fill(world, effect, 3);
  EXPECT_EQ(CountNamed(world, "Spark"), 4u);  // the original and three put away
  pool.Fill(world, effect, 2);                // already kept
  EXPECT_EQ(CountNamed(world, "Spark"), 4u);
  for (int i = 0; i < 3; ++i) pool.Show(world, effect, target, engine::Vector3(0.0f), 1.0);
  EXPECT_EQ(CountNamed(world, "Spark"), 4u);
  EXPECT_EQ(target.GetChildCount(), 3u);
  pool.Fill(world, effect, 4);  // the shown ones count as kept
  EXPECT_EQ(CountNamed(world, "Spark"), 5u);
  pool.Show(world, effect, target, engine::Vector3(0.0f), 1.0);
  pool.Show(world, effect, target, engine::Vector3(0.0f), 1.0);
  EXPECT_EQ(CountNamed(world, "Spark"), 6u);
  EXPECT_EQ(pool.GetShownCount(), 5u);
}

TEST(HitBudgetTest, ALevelReadsTheReachAndSwingFromTheHeroAndKeepsItsEffectsFromTheStart) {
  VelkGames::PlayerData player;
  {
    GameplayWorld w;
    auto config = w.world.AddSystem(std::make_unique<engine::Resources>(w.world)).LoadAsset<RivoPlayerConfig>(
        "Config/RivoPlayerConfig");
    ASSERT_TRUE(config);
    player.hookData = config->GetStartHookData();
  }
  LevelFixture f("Levels/Level_01", player);
  ASSERT_TRUE(f.Ready());
  const EnemyManager& enemy = *f.manager->GetEnemyGroups().at(0).enemies.at(0);
  const HitReach reach = ReachOf(*f.hero, enemy);
  EXPECT_NEAR(reach.weaponDistance, 1.6f, 1e-4f);
  EXPECT_FLOAT_EQ(reach.weaponRadius, 0.7f);
  EXPECT_FLOAT_EQ(reach.enemyTriggerRadius, 0.45f);
  EXPECT_FLOAT_EQ(reach.enemyBodyRadius, 0.3f);
  EXPECT_FLOAT_EQ(reach.heroBodyRadius, 0.3f);
  const float speed = f.hero->GetPlayerProbs().speed;
  ASSERT_GT(speed, 0.0f);
  EXPECT_NEAR(SwingTurnsPerSecond(*f.hero), speed / 0.6, 1e-4);  // the swing clip turns once in 0.6 s
  // A few enemies: each can be hit only until it dies, far fewer times than the swing allows.
  const auto enemies = static_cast<size_t>(f.manager->GetLevelResult().allEnemy);
  const auto hitsToKill = static_cast<size_t>(
      std::ceil(enemy.GetEnemySkinManager()->GetStartHealt() / f.hero->GetPlayerProbs().demag));
  ASSERT_LT(enemies * hitsToKill, 93u);
  EXPECT_EQ(CountNamed(f.world, "GroupHit"), enemies * hitsToKill);
  // Single-hit effects: three a scan at most, over the four scans an effect lasts.
  EXPECT_EQ(CountNamed(f.world, "Hit"), std::min<size_t>(12, enemies * hitsToKill));
}

}  // namespace
