/*
 * Plays animations on whole objects, first from asset files and then together with physics. In the
 * file tests a template names its controller by path, the controller names its clip by path, and
 * the clip finds the child it turns by name, so the three texts below have to agree. The last test
 * builds its clip in code and checks that a collider carried along by the animation sets off a
 * trigger.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationComponents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/data/AssetFolder.h"

using namespace engine;

namespace {

// Two auto-tangent keys make a straight line, so the angle at half a second is 45 degrees.
constexpr const char* kSwing = R"({"name": "swing", "loop": true, "tracks": [
  {"path": "Weapon", "property": "localEulerAngles",
   "y": {"keys": [{"time": 0, "value": 0, "tangentMode": "auto"}, {"time": 1, "value": 90, "tangentMode": "auto"}]}}]})";

// No default state is named; an animator given this controller starts in Idle, the first state
// listed.
constexpr const char* kController = R"({"name": "Hero",
  "parameters": [{"name": "attack", "type": "bool"}],
  "states": [{"name": "Idle"},
             {"name": "Attack", "clip": "Anim/Swing", "speed": 2,
              "transitions": [{"destination": "Idle", "conditions": [{"parameter": "attack", "mode": "isFalse"}]}]}],
  "anyStateTransitions": [{"destination": "Attack", "conditions": [{"parameter": "attack", "mode": "isTrue"}]}]})";

constexpr const char* kHero = R"({"name": "Hero",
  "components": [{"type": "Animator", "fields": {"speed": 1, "controller": "Anim/Hero"}}],
  "children": [{"name": "Weapon"}]})";

class AnimationFilesTest : public ::testing::Test {
 protected:
  AnimationFilesTest() {
    // The "Animator" type named in the template has to be registered before the template is
    // loaded.
    RegisterAnimationComponents();
    world.AddSystem(std::make_unique<AnimationSystem>());
    folder.Write("Anim/Swing", kSwing);
    folder.Write("Anim/Hero", kController);
    folder.Write("Templates/Hero", kHero);
  }

  // The order of these members matters: `resources` is initialised from both `world` and `folder`,
  // so it has to come after them.
  datatest::AssetFolder folder;
  World world;
  Resources& resources = world.AddSystem(std::make_unique<Resources>(world, folder.Root()));
};

}  // namespace

TEST_F(AnimationFilesTest, ClonesOfATemplateShareTheControllerAndPlayOnTheirOwn) {
  Ref<GameObject> hero = resources.Load("Templates/Hero");
  ASSERT_TRUE(hero);
  GameObject* first = Instantiate(world, *hero);
  GameObject* second = Instantiate(world, *hero);
  ASSERT_TRUE(first && second);
  auto* a = first->GetComponent<Animator>();
  auto* b = second->GetComponent<Animator>();
  ASSERT_TRUE(a && b && a->GetController());
  EXPECT_EQ(a->GetController().GetPath(), "Anim/Hero");
  // Comparing the pointers shows that both clones hold one controller object, not equal copies.
  EXPECT_EQ(a->GetController().Get(), b->GetController().Get());

  a->SetBool("attack", true);
  world.StepFrames(16);  // a quarter second at state speed 2: halfway through the swing
  EXPECT_EQ(a->GetCurrentStateInfo().name, "Attack");
  EXPECT_EQ(b->GetCurrentStateInfo().name, "Idle");
  // At speed 2 a frame is worth 2 / 60 * 90 = 3 degrees, so the tolerance allows for one frame
  // either way.
  EXPECT_NEAR(first->GetTransform().Find("Weapon")->GetLocalEulerAngles().y, 45.0f, 3.0f);
  EXPECT_FLOAT_EQ(second->GetTransform().Find("Weapon")->GetLocalEulerAngles().y, 0.0f);
}

TEST_F(AnimationFilesTest, BadControllerFileNamesTheFileAndMember) {
  folder.Write("Anim/Broken", R"({"states": [{"name": "A", "transitions": [{"conditions": [{"mode": "maybe"}]}]}]})");
  folder.Write("Templates/Broken", R"({"components": [{"type": "Animator", "fields": {"controller": "Anim/Broken"}}]})");
  LogCapture log;
  // An error in the controller makes the load of the template that names it fail as well.
  EXPECT_FALSE(resources.Load("Templates/Broken"));
  EXPECT_TRUE(log.Contains("Anim/Broken")) << (log.Lines().empty() ? "" : log.Lines().back().text);
  EXPECT_TRUE(log.Contains("conditions[0].mode"));
}

namespace {

// Counts the moments of entering, not the frames of overlap, so one swing that stays in contact
// counts once.
struct HitCounter : Behaviour {
  int hits = 0;
  void OnTriggerEnter(Collider&) override { ++hits; }
};

}  // namespace

TEST(AnimationAndPhysics, WeaponSwungByAClipMovesItsCollider) {
  World world;
  world.AddSystem(std::make_unique<AnimationSystem>());
  PhysicsWorld::Of(world);

  GameObject& enemy = world.CreateGameObject("Enemy");
  enemy.GetTransform().SetPosition({2, 0, 0});
  enemy.AddComponent<Rigidbody>().SetKinematic(true);
  enemy.AddComponent<SphereCollider>().SetTrigger(true);
  auto& counter = enemy.AddComponent<HitCounter>();

  GameObject& hero = world.CreateGameObject("Hero");
  GameObject& weapon = world.CreateGameObject("Weapon", &hero.GetTransform());
  weapon.AddComponent<SphereCollider>();
  // Inactive while the component is filled in, so that it is enabled with its clip and settings in
  // place.
  hero.SetActive(false);
  auto& animation = hero.AddComponent<Animation>();
  AnimationClip reach{"reach", 0.0f, false, {{"Weapon", AnimatedProperty::LocalPosition,
                                               AnimationCurve::Linear(0, 0, 0.5f, 2), {}, {}, {}}}};
  animation.clip = Asset<AnimationClip>("", std::make_shared<AnimationClip>(reach));
  animation.playAutomatically = false;
  hero.SetActive(true);

  // Half a second without Play shows that the weapon does not touch the enemy from its starting
  // place.
  world.StepFrames(30);
  EXPECT_EQ(counter.hits, 0);
  animation.Play();
  // 40 frames outlast the half-second clip, and the weapon comes to rest at x = 2, where the enemy
  // stands.
  world.StepFrames(40);
  EXPECT_EQ(counter.hits, 1);
  EXPECT_FLOAT_EQ(weapon.GetTransform().GetPosition().x, 2.0f);
}
