/*
 * Drives a player controller that shares one object with an input manager, a rigidbody, an
 * animator and a particle system, and checks what it does to them. Pointer events are queued on
 * the scripted pointer, take effect on the next world step and come out as body velocity, facing,
 * particles and animator flags. The fixture connects the parts by hand, steps once and then starts
 * control, so a test begins idle and with the controller listening to the input.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/movement/roadkit/PlayerController.h"
#include "game/movement/roadkit/RoadKitComponents.h"
#include "game/support/CharacterBuilders.h"
#include "game/support/GameplayWorld.h"

using namespace VelkGames::Runner;
using engine::Vector3;

namespace {

std::shared_ptr<engine::AnimatorController> FreeRoamAnimatorController() {
  using T = engine::AnimatorParameterType;
  auto c = std::make_shared<engine::AnimatorController>();
  for (const char* b : {"idle", "run", "win", "lose"}) builders::Param(*c, b, T::Bool);
  builders::Param(*c, "healt", T::Float);
  engine::AnimatorState idle;
  idle.name = "Idle";
  c->states.push_back(idle);
  return c;
}

// A controller of speed 3 under a camera looking along world forward.
struct ControllerWorld : GameplayWorld {
  engine::Camera& camera = world.CreateGameObject("MainCamera").AddComponent<engine::Camera>();
  engine::GameObject& object = world.CreateGameObject("Player");
  engine::CapsuleCollider& capsule = object.AddComponent<engine::CapsuleCollider>();
  engine::Rigidbody& body = object.AddComponent<engine::Rigidbody>();
  PlayerInputManager& input = object.AddComponent<PlayerInputManager>();
  engine::Animator& animator = object.AddComponent<engine::Animator>();
  engine::ParticleSystem& walk = object.AddComponent<engine::ParticleSystem>();
  PlayerController& controller = object.AddComponent<PlayerController>();

  ControllerWorld() {
    RegisterRoadKitComponents();
    // Without gravity the body's velocity is just what the controller gives it, so it can be
    // compared exactly with zero after a release.
    body.SetUseGravity(false);
    animator.SetController(FreeRoamAnimatorController());
    controller.inputManager = &input;
    controller.body = &body;
    controller.playerCamera = &camera;
    controller.capsuleCollider = &capsule;
    controller.playerAnimator = &animator;
    controller.walkParticle = &walk;
    controller.SetSpeed(3.0f);
    world.Step(kFrame);
    controller.StartControl();
  }
};

}  // namespace

TEST(PlayerControllerTest, HealthChangesOfAtMostTheStepAreNotShownUnlessForced) {
  struct Case {
    const char* name;
    float health;
    bool force;
    float shown;
  };
  const Case cases[] = {
      {"a change of 0.03 is ignored", 0.97f, false, 1.0f},
      {"a change of 0.1 is shown", 0.9f, false, 0.9f},
      {"forced, a small change is shown", 0.97f, true, 0.97f},
  };
  for (const Case& c : cases) {
    ControllerWorld w;
    // Forced, so that the second call is measured from a known 1.0: 0.97 is within the step and
    // leaves 1.0 in place, while 0.9 goes through.
    w.controller.SetHealth(1.0f, true);
    w.controller.SetHealth(c.health, c.force);
    EXPECT_FLOAT_EQ(w.controller.GetCHealt01(), c.shown) << c.name;
    EXPECT_FLOAT_EQ(w.animator.GetFloat("healt"), c.shown) << c.name;
  }
}

TEST(PlayerControllerTest, ADragMovesAtTheSpeedWhateverTheHealthAndFacesTheWayAtOnce) {
  ControllerWorld w;
  EXPECT_TRUE(w.animator.GetBool("idle"));
  // Set well below full, because the speed checked further down must still be 3 and not a share of
  // it.
  w.controller.SetHealth(0.4f);
  w.pointer->Press(540, 500);
  // The press alone, before the pointer has moved, already switches to running and starts the
  // particles.
  w.world.Step(GameplayWorld::kFrame);
  EXPECT_TRUE(w.walk.IsPlaying());
  EXPECT_TRUE(w.animator.GetBool("run"));
  w.pointer->MoveTo(700, 620);
  w.world.Step(GameplayWorld::kFrame);
  const Vector3 v = w.body.GetVelocity();
  EXPECT_NEAR(glm::length(v), 3.0f, 1e-4f);
  // The drag goes 160 pixels across and 120 up the screen. The velocity keeps that 4 to 3 ratio
  // while its length stays 3, which on flat ground means 2.4 in x and 1.8 in z.
  EXPECT_NEAR(v.x / v.z, 160.0f / 120.0f, 1e-3f);
  EXPECT_NEAR(engine::Angle(w.body.GetRotation(), engine::LookRotation(v)), 0.0f, 0.05f);
  w.pointer->Release();
  w.world.Step(GameplayWorld::kFrame);
  EXPECT_EQ(w.body.GetVelocity(), Vector3(0.0f));
  EXPECT_FALSE(w.walk.IsPlaying());
  EXPECT_TRUE(w.animator.GetBool("idle"));
}

TEST(PlayerControllerTest, AVerticalDirectionMovesUpAndKeepsTheFacing) {
  ControllerWorld w;
  const engine::Quaternion facing = w.body.GetRotation();
  // Only the direction counts, not its length: 2 units down become 3 at the controller's speed. A
  // purely vertical direction has no heading, so the rotation must stay exactly as it was.
  w.controller.OnControl({0, -2, 0});
  EXPECT_NEAR(w.body.GetVelocity().y, -3.0f, 1e-4f);
  EXPECT_EQ(w.body.GetRotation(), facing);
}

TEST(PlayerControllerTest, WinAndLoseEndControlInTheirAnimatorState) {
  for (bool win : {true, false}) {
    ControllerWorld w;
    // Running is started first, so that the checks for a cleared run flag and stopped particles
    // have something to clear.
    w.pointer->Press(540, 500);
    w.world.Step(GameplayWorld::kFrame);
    win ? w.controller.Win() : w.controller.Lose();
    EXPECT_FALSE(w.controller.IsEnabled());
    EXPECT_FALSE(w.input.IsEnabled());
    EXPECT_EQ(w.animator.GetBool("win"), win);
    EXPECT_EQ(w.animator.GetBool("lose"), !win);
    EXPECT_FALSE(w.animator.GetBool("run"));
    EXPECT_FALSE(w.walk.IsPlaying());
    // Ending control must also drop the input subscription. StartControl then adds exactly one; a
    // second would handle each drag twice.
    EXPECT_EQ(w.input.OnControl().SubscriberCount(), 0u);
    w.controller.StartControl();
    EXPECT_TRUE(w.animator.GetBool("idle"));
    EXPECT_FALSE(w.animator.GetBool(win ? "win" : "lose"));
    EXPECT_EQ(w.input.OnControl().SubscriberCount(), 1u);
  }
}
