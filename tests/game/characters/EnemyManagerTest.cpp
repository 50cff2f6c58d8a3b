/*
 * Follows an enemy from receiving its skin to its death, with a hero, a weapon and a skin in one
 * world. Most tests call OnTriggerEnter directly with a chosen collider, so the outcome depends on
 * what that collider belongs to and not on physics finding a contact. Weapon contacts lower health
 * and finally throw the skin off, hero contacts hurt the hero, and bumps from other enemies stun.
 * Setup must come before the first frame, because that frame takes the health from the skin.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/support/CharacterBuilders.h"
#include "game/support/GameplayWorld.h"

using engine::Vector3;

namespace {

// Members are built in declaration order on the base's world. The numbers matter to the tests: the
// skin gives damage 1 and health 0.25, and the hero has health 10 and damage 0.2, so two weapon
// contacts kill.
struct EnemyWorld : GameplayWorld {
  builders::Hero hero = builders::MakeHero(world, false);
  builders::Enemy enemy = builders::MakeEnemy(world, false);
  builders::Skin skin = builders::InstantiateSkin(world, builders::MakeSkin(world, true, 1.0f, 0.25f));
  VelkGames::PlayerData data = builders::MakePlayerData(10.0f, 0.2f, 1.0f);
  int attacks = 0;

  EnemyWorld() {
    enemy.manager->Setup(*skin.manager);
    // Moved after Setup on purpose: the skin hangs under the enemy's container and must follow.
    enemy.manager->GetTransform().SetPosition({10, 0, 0});
    hero.player->Init(nullptr, data);
    enemy.manager->OnPlayerAtack.Subscribe([this] { ++attacks; });
    world.Step(kFrame);
  }
  engine::Collider& WeaponCollider() { return *hero.weapon->GetComponent<engine::Collider>(); }
};

TEST(EnemyManagerTest, SetupPlacesTheSkinAndFirstFrameTakesItsHealth) {
  EnemyWorld w;
  EXPECT_EQ(w.enemy.manager->GetEnemySkinManager(), w.skin.manager);
  EXPECT_EQ(w.skin.manager->GetTransform().GetParent(), w.enemy.manager->skinContainer.Get());
  EXPECT_EQ(w.skin.manager->GetTransform().GetPosition(), Vector3(10, 0, 0));
  EXPECT_FLOAT_EQ(w.enemy.manager->GetHealt(), 0.25f);
  // Until the kill the skin is only carried along: its body is kinematic, its main collider off
  // and its blood hidden.
  EXPECT_TRUE(w.skin.body->IsKinematic());
  EXPECT_FALSE(w.skin.manager->mainCollider->IsEnabled());
  EXPECT_FALSE(w.skin.manager->bloodParticle->GetGameObject().IsActiveSelf());
  // The bones' bodies are gone; their transforms stay for playback.
  EXPECT_EQ(w.skin.fall->GetTransforms().size(), 2u);
  EXPECT_EQ(w.skin.fall->GetTransforms()[0]->GetGameObject().GetComponent<engine::Rigidbody>(), nullptr);
  for (const auto& bone : w.skin.fall->GetTransforms()) {
    EXPECT_EQ(bone->GetGameObject().GetComponent<engine::Collider>(), nullptr) << bone->GetGameObject().GetName();
  }
}

TEST(EnemyManagerTest, TheSkinShowsTheRunnersStateAndTheEnemyTurnsEveryFrame) {
  EnemyWorld w;
  engine::Animator* skinAnimator = w.skin.manager->enemyAnimator.Get();
  ASSERT_NE(skinAnimator, nullptr);
  w.enemy.runner->StartControl(engine::Vector2(0.0f), VelkGames::Runner::RunnerState::Run);
  // No frame is stepped in between, so the skin's animator follows the runner's state at once.
  EXPECT_EQ(skinAnimator->GetInteger("state"), static_cast<int32_t>(VelkGames::Runner::RunnerState::Run));
  // Control only sets the heading; the body turns when the world steps.
  w.enemy.runner->Control({-1, 0, 0});
  const engine::Quaternion before = w.enemy.body->GetRotation();
  w.world.Step(GameplayWorld::kFrame);
  EXPECT_GT(engine::Angle(w.enemy.body->GetRotation(), before), 0.1f);
  w.enemy.runner->EndControl(engine::Vector2(0.0f));
  EXPECT_EQ(skinAnimator->GetInteger("state"), static_cast<int32_t>(VelkGames::Runner::RunnerState::Idle));
}

TEST(EnemyManagerTest, WeaponContactsCostDamageAndTheKillThrowsTheSkinAway) {
  EnemyWorld w;
  w.hero.weapon->GetTransform().SetPosition({8, 0, 0});  // west of the enemy
  w.enemy.manager->OnTriggerEnter(w.WeaponCollider());
  // 0.25 - 0.2 leaves 0.05, so the enemy lives through the first contact and the second one kills
  // it.
  EXPECT_FLOAT_EQ(w.enemy.manager->GetHealt(), 0.05f);
  EXPECT_EQ(w.attacks, 1);
  EXPECT_FALSE(w.enemy.manager->IsDestroyed());

  w.enemy.manager->OnTriggerEnter(w.WeaponCollider());
  EXPECT_EQ(w.attacks, 2);
  // The skin is detached before the enemy object is destroyed, which lets it outlive the enemy and
  // play its fall.
  EXPECT_EQ(w.skin.manager->GetTransform().GetParent(), nullptr);
  EXPECT_FALSE(w.skin.body->IsKinematic());
  EXPECT_TRUE(w.skin.manager->mainCollider->IsEnabled());
  EXPECT_FALSE(w.skin.animator->IsEnabled());
  EXPECT_TRUE(w.skin.manager->bloodParticle->GetGameObject().IsActiveSelf());
  EXPECT_FALSE(w.hero.chain->IsAnimateVFX());
  // Impulse 100 on a unit mass along (1, 0.3, 0) normalised.
  const Vector3 v = w.skin.body->GetVelocity();
  // The ratio gives the direction apart from the strength: away from the weapon along x, with 0.3
  // of lift.
  EXPECT_NEAR(v.y / v.x, 0.3f, 1e-3f);
  EXPECT_NEAR(std::sqrt(engine::SqrMagnitude(v)), 100.0f, 0.5f);
  EXPECT_NEAR(v.z, 0.0f, 1e-3f);

  // These references turn null when their objects are destroyed, so they can be tested after the
  // raw pointers are no longer valid.
  engine::Ref<EnemyManager> body(w.enemy.manager);
  engine::Ref<EnemySkinManager> skin(w.skin.manager);
  w.enemy.manager->OnTriggerEnter(w.WeaponCollider());  // a dying enemy takes no more contacts
  EXPECT_EQ(w.attacks, 2);
  // Destruction takes effect with the frame, which is why the contact above could still reach the
  // dying enemy.
  w.world.Step(GameplayWorld::kFrame);
  EXPECT_FALSE(body);
  // The recorded fall moves the first bone along x over its second.
  w.Seconds(0.5f);
  ASSERT_TRUE(skin);
  EXPECT_GT(w.skin.fall->GetTransforms()[1]->GetLocalRotation().y, 0.1f);
  // About 2.1 s after the kill the fall is over and the skin has been removed as well.
  w.Seconds(1.6f);
  EXPECT_FALSE(skin);
}

TEST(EnemyManagerTest, WeaponRightAboveThrowsStraightUp) {
  EnemyWorld w;
  w.skin.manager->impulse = 10.0f;
  // Directly overhead there is no horizontal direction to throw along, so the whole impulse goes
  // upward: 10 on a unit mass gives a speed of 10.
  w.hero.weapon->GetTransform().SetPosition({10, 3, 0});
  w.enemy.manager->OnTriggerEnter(w.WeaponCollider());
  w.enemy.manager->OnTriggerEnter(w.WeaponCollider());
  const Vector3 v = w.skin.body->GetVelocity();
  EXPECT_NEAR(v.x, 0.0f, 1e-4f);
  EXPECT_NEAR(v.y, 10.0f, 1e-3f);
}

TEST(EnemyManagerTest, HeroBodyContactHurtsTheHeroAndPlainCollidersAreIgnored) {
  EnemyWorld w;
  // A second of play first, so the hero's half-second limit between hits cannot drop this contact.
  w.Seconds(1.0f);
  engine::Collider& heroTrigger = *w.hero.player->GetComponent<engine::Collider>();
  w.enemy.manager->OnTriggerEnter(heroTrigger);
  // Health 10 less the skin's damage of 1. The enemy loses nothing by touching the hero.
  EXPECT_FLOAT_EQ(w.hero.player->GetPlayerProbs().healt, 9.0f);
  EXPECT_FLOAT_EQ(w.enemy.manager->GetHealt(), 0.25f);

  auto& plain = w.world.CreateGameObject("Wall").AddComponent<engine::SphereCollider>();
  // Even the weapon's collider is ignored once it is not a trigger.
  w.WeaponCollider().SetTrigger(false);
  w.enemy.manager->OnTriggerEnter(w.WeaponCollider());
  w.enemy.manager->OnTriggerEnter(plain);
  EXPECT_EQ(w.attacks, 0);
}

TEST(EnemyManagerTest, BumpsFasterThanHalfAUnitPerSecondStunForTheirSpeedUpToTwoAndAHalfSeconds) {
  struct Case {
    float speed;
    float stun;  // 0: no stun
  };
  // Exactly 0.5 does not stun, 0.6 stuns for 0.6 s, and 10 is cut to 2.5 s.
  for (const Case c : std::vector<Case>{{0.5f, 0.0f}, {0.6f, 0.6f}, {10.0f, 2.5f}}) {
    EnemyWorld w;
    auto other = builders::MakeEnemy(w.world, false);
    w.world.Step(GameplayWorld::kFrame);
    other.body->SetVelocity({c.speed, 0, 0});
    // This enemy stands still, so the speed that counts is that of the other one.
    w.enemy.body->SetVelocity({0, 0, 0});
    w.enemy.manager->OnTriggerEnter(*other.manager->GetComponent<engine::Collider>());
    EXPECT_EQ(w.enemy.manager->GetIsActive(), c.stun == 0.0f) << c.speed;
    if (c.stun == 0.0f) continue;
    w.enemy.runner->Control({-1, 0, 0});  // a turn asked for waits while stunned
    const engine::Quaternion facing = w.enemy.body->GetRotation();
    // Sampled 0.05 s before and after the expected end: for a stun of 0.6 s, still stunned at 0.55
    // and free at 0.65.
    w.Seconds(c.stun - 0.05f);
    EXPECT_FALSE(w.enemy.manager->GetIsActive()) << c.speed;
    EXPECT_EQ(engine::Angle(w.enemy.body->GetRotation(), facing), 0.0f) << c.speed;
    w.Seconds(0.1f);
    EXPECT_TRUE(w.enemy.manager->GetIsActive()) << c.speed;
    // The turn goes ahead without a second Control call, so the stun delays the request and does
    // not discard it.
    EXPECT_GT(engine::Angle(w.enemy.body->GetRotation(), facing), 0.0f) << c.speed;
  }
}

}  // namespace
