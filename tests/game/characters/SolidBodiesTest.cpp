#include <gtest/gtest.h>

#include <algorithm>

#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/physics/CollisionLayers.h"
#include "game/support/CharacterBuilders.h"
#include "game/support/GameplayWorld.h"

using engine::Vector3;

namespace {

// The game's own hero, enemy and Grunt templates under the game's collision layers: each
// character has a trigger for the contact rules and a solid body that only other bodies meet.
struct SolidWorld : GameplayWorld {
  engine::Resources& resources = world.AddSystem(std::make_unique<engine::Resources>(world));
  VelkGames::PlayerData data = builders::MakePlayerData(1000.0f, 2.0f, 1.0f);
  PlayerManager* hero = nullptr;
  EnemyManager* enemy = nullptr;
  engine::Rigidbody* enemyBody = nullptr;
  int attacks = 0;

  SolidWorld() {
    auto layers = resources.LoadAsset<engine::CollisionLayers>("Config/CollisionLayers");
    engine::Ref<engine::GameObject> heroTemplate = resources.Load("Templates/Hero");
    engine::Ref<engine::GameObject> enemyTemplate = resources.Load("Templates/Enemy");
    engine::Ref<engine::GameObject> skinTemplate = resources.Load("Templates/Skins/Grunt");
    if (!layers || !heroTemplate || !enemyTemplate || !skinTemplate) return;
    physics->SetLayers(*layers);
    hero = engine::Instantiate(world, *heroTemplate)->GetComponent<PlayerManager>();
    enemy = engine::Instantiate(world, *enemyTemplate)->GetComponent<EnemyManager>();
    enemy->Setup(*engine::Instantiate(world, *skinTemplate)->GetComponent<EnemySkinManager>());
    enemy->GetTransform().SetPosition({3, 0, 0});
    enemyBody = enemy->GetComponent<engine::Rigidbody>();
    hero->Init(nullptr, data);
    enemy->OnPlayerAtack.Subscribe([this] { ++attacks; });
    world.Step(kFrame);
  }

  // How far the enemy is east of the hero; it starts 3 units east.
  float Gap() const { return enemy->GetTransform().GetPosition().x - hero->GetTransform().GetPosition().x; }
};

TEST(SolidBodiesTest, AnEnemyRunningIntoTheHeroStopsAtItsBodyAndStillHurtsItOnce) {
  SolidWorld w;
  ASSERT_TRUE(w.hero && w.enemy && w.enemyBody);
  const float health = w.hero->GetPlayerProbs().healt;
  float closest = w.Gap();
  for (int frame = 0; frame < 120; ++frame) {
    w.enemyBody->SetVelocity({-3, 0, 0});
    w.world.Step(GameplayWorld::kFrame);
    closest = std::min(closest, w.Gap());
  }
  // The bodies (radii 0.3) keep the centres apart, pushing the idle hero along; the triggers
  // (0.5 and 0.45) overlap.
  EXPECT_GT(closest, 0.55f) << "the enemy passed into or through the hero";
  EXPECT_LT(closest, 0.95f);
  EXPECT_FLOAT_EQ(w.hero->GetPlayerProbs().healt, health - w.enemy->GetDamage());
}

TEST(SolidBodiesTest, AWeaponTouchCostsOneDamageThoughTheEnemyHasTwoColliders) {
  SolidWorld w;
  ASSERT_TRUE(w.hero && w.enemy);
  auto* chain = w.hero->GetComponentInChildren<ChainManager>();
  ASSERT_NE(chain, nullptr);
  const float health = w.enemy->GetHealt();
  w.enemy->GetTransform().SetPosition(chain->GetTransform().GetPosition());
  w.world.Step(GameplayWorld::kFrame);
  w.world.Step(GameplayWorld::kFrame);
  EXPECT_EQ(w.attacks, 1);
  EXPECT_FLOAT_EQ(w.enemy->GetHealt(), health - w.hero->GetPlayerProbs().demag);
}

}  // namespace
