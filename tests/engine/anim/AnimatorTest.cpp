/*
 * Drives an Animator through a small state machine built in code and checks the current state, its
 * normalised time and the pose of the child "Arm". Parameters are set between steps, and the
 * AnimationSystem takes transitions and writes poses when the world is stepped. States and poses
 * are checked apart because a culled animator keeps its state machine running while its transforms
 * stay as they were. The clips move the arm in a straight line, so its x tells which clip is
 * playing and how far it has come.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/anim/AnimationComponents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/DataError.h"
#include "engine/data/Instantiate.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Visibility.h"

using namespace engine;

namespace {

template <class T>
Asset<T> Made(T value) {
  return Asset<T>("", std::make_shared<T>(std::move(value)));
}

// A clip moving the child "Arm" along x from 0 to `distance` over one second.
AnimationClip ArmClip(const std::string& name, float distance, bool loop) {
  // The clip lasts one second, so at speed 1 seconds and normalised time are the same number. With
  // a `distance` of 3 the arm stands at 1.5 after half a second. With a `distance` of 1, x equals
  // the fraction of the current pass, which the culling tests rely on.
  AnimationTrack track;
  track.path = "Arm";
  track.x = AnimationCurve::Linear(0, 0, 1, distance);
  return AnimationClip{name, 1.0f, loop, {track}};
}

// Exit time and duration keep their defaults, so such a transition is taken in the first step in
// which its conditions hold, without a blend.
AnimatorTransition To(std::string destination, std::vector<AnimatorCondition> conditions) {
  AnimatorTransition transition;
  transition.destination = std::move(destination);
  transition.conditions = std::move(conditions);
  return transition;
}

// Idle goes to Run and back with "run", and to Jump with the "jump" trigger; Jump returns to Idle
// at its end, and "death" leads to Death from anywhere. Tests edit the result by index, so Idle
// has to stay state 0, Run state 1, and Idle's transition to Run its first. Each call builds new
// clips, so an edit in one test cannot reach another controller.
AnimatorController HeroController() {
  AnimatorController c;
  c.name = "Hero";
  c.parameters = {{"run", AnimatorParameterType::Bool},
                  {"jump", AnimatorParameterType::Trigger},
                  {"death", AnimatorParameterType::Bool},
                  {"state", AnimatorParameterType::Int},
                  {"healt", AnimatorParameterType::Float, 1.0f}};
  AnimatorState idle{"Idle", Made(ArmClip("idle", 1, true)), 1.0f, {}};
  idle.transitions.push_back(To("Run", {{"run", AnimatorConditionMode::IsTrue}}));
  idle.transitions.push_back(To("Jump", {{"jump", AnimatorConditionMode::IsTrue}}));
  AnimatorState run{"Run", Made(ArmClip("run", 2, true)), 1.0f, {To("Idle", {{"run", AnimatorConditionMode::IsFalse}})}};
  // It has no conditions: the exit time alone, at the end of the clip, lets the state go.
  AnimatorTransition landed = To("Idle", {});
  landed.hasExitTime = true;
  landed.exitTime = 1.0f;
  AnimatorState jump{"Jump", Made(ArmClip("jump", 3, false)), 1.0f, {landed}};
  AnimatorState death{"Death", Made(ArmClip("death", -1, false)), 1.0f, {}};
  c.states = {idle, run, jump, death};
  c.defaultState = "Idle";
  c.anyStateTransitions.push_back(To("Death", {{"death", AnimatorConditionMode::IsTrue}}));
  return c;
}

class AnimatorTest : public testing::Test {
 protected:
  AnimatorTest() {
    world.AddSystem(std::make_unique<AnimationSystem>());
    arm = &world.CreateGameObject("Arm", &hero.GetTransform()).GetTransform();
    animator.SetController(Made(HeroController()));
  }

  // During a cross-fade this is still the state being left.
  std::string State() const { return animator.GetCurrentStateInfo().name; }
  // Adding 0.5 rounds to the nearest frame, so a product that falls just short of a whole number
  // does not lose one: 0.25 seconds are 15 frames and 1.1 are 66.
  void Seconds(float seconds) { world.StepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  // The members are initialised in this order, `hero` from `world` and `animator` from `hero`. The
  // constructor's body runs after them all, so it can already use `animator`.
  World world;
  GameObject& hero = world.CreateGameObject("Hero");
  Transform* arm = nullptr;
  Animator& animator = hero.AddComponent<Animator>();
};

}  // namespace

TEST_F(AnimatorTest, BoolSwitchesStatesBothWays) {
  Seconds(0.25f);
  EXPECT_EQ(State(), "Idle");
  EXPECT_NEAR(arm->GetLocalPosition().x, 0.25f, 1e-3f);

  animator.SetBool("run", true);
  EXPECT_TRUE(animator.GetBool("run"));
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(State(), "Run");
  Seconds(0.5f);
  // Half a second at 2 units per second gives 1. One frame is worth 0.033, so the tolerance covers
  // the frame spent on the transition.
  EXPECT_NEAR(arm->GetLocalPosition().x, 1.0f, 0.05f);  // the run clip moves twice as far

  animator.SetBool("run", false);
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, TriggerFiresOnceAndIsConsumed) {
  animator.SetTrigger("jump");
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(State(), "Jump");
  Seconds(1.1f);  // the jump ends by exit time
  EXPECT_EQ(State(), "Idle");
  Seconds(0.5f);
  EXPECT_EQ(State(), "Idle") << "the trigger was used up by the first jump";

  animator.SetTrigger("jump");
  // Reset before any step, so no transition gets to see the trigger.
  animator.ResetTrigger("jump");
  Seconds(0.5f);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateButDoesNotRestartItself) {
  animator.SetBool("run", true);
  Seconds(0.5f);
  ASSERT_EQ(State(), "Run");
  animator.SetBool("death", true);
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(State(), "Death");
  Seconds(0.5f);
  EXPECT_EQ(State(), "Death");
  // "death" is still true, so a transition that restarted its own state would hold this time near
  // 0 in place of 0.5.
  EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, 0.5f, 0.02f);
  EXPECT_NEAR(arm->GetLocalPosition().x, -0.5f, 0.02f);
}

TEST_F(AnimatorTest, ConditionModesCompareIntsAndFloats) {
  struct Case {
    const char* parameter;
    AnimatorConditionMode mode;
    float threshold;
    float value;
    bool fires;
  };
  // Each mode is tried on both sides of its limit. Greater and Less are strict, so a value equal
  // to the threshold does not fire.
  const Case cases[] = {
      {"state", AnimatorConditionMode::Equals, 2, 2, true},   {"state", AnimatorConditionMode::Equals, 2, 1, false},
      {"state", AnimatorConditionMode::NotEqual, 2, 1, true}, {"state", AnimatorConditionMode::NotEqual, 2, 2, false},
      {"state", AnimatorConditionMode::Greater, 1, 2, true},  {"state", AnimatorConditionMode::Greater, 1, 1, false},
      {"state", AnimatorConditionMode::Less, 1, 0, true},     {"state", AnimatorConditionMode::Less, 1, 1, false},
      {"healt", AnimatorConditionMode::Greater, 0.5f, 0.6f, true},
      {"healt", AnimatorConditionMode::Greater, 0.5f, 0.5f, false},
      {"healt", AnimatorConditionMode::Less, 0.5f, 0.4f, true},
      {"healt", AnimatorConditionMode::Less, 0.5f, 0.5f, false},
  };
  for (const Case& c : cases) {
    AnimatorController controller = HeroController();
    // Replaces Idle's transitions, so that nothing but the condition under test can lead to Run.
    controller.states[0].transitions = {To("Run", {{c.parameter, c.mode, c.threshold}})};
    // Setting a controller starts the animator over in its default state, whichever state the case
    // before ended in.
    animator.SetController(Made(controller));
    // Each parameter needs the setter of its own type; the wrong one would only log a warning and
    // change nothing.
    if (std::string(c.parameter) == "state") {
      animator.SetInteger("state", static_cast<int32_t>(c.value));
    } else {
      animator.SetFloat("healt", c.value);
    }
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(State(), c.fires ? "Run" : "Idle")
        << c.parameter << " mode " << static_cast<int>(c.mode) << " threshold " << c.threshold << " value " << c.value;
  }
}

TEST_F(AnimatorTest, SpeedScalesClipTime) {
  animator.speed = 2.0f;
  Seconds(0.25f);
  // 0.25 seconds at speed 2 are 0.5 seconds of clip time.
  EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, 0.5f, 1e-3f);
  EXPECT_NEAR(arm->GetLocalPosition().x, 0.5f, 1e-3f);

  // State speed multiplies with the animator's; game time stops with the time scale.
  AnimatorController controller = HeroController();
  controller.states[0].speed = 0.5f;
  animator.SetController(Made(controller));
  // The new controller starts again from 0, and 0.5 * 2 * 0.5 = 0.5.
  Seconds(0.5f);
  EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, 0.5f, 1e-3f);
  // The frames still run, but each adds no game time, so the state stands still.
  world.GetTime().timeScale = 0.0f;
  Seconds(0.5f);
  EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, LoopingExitTimeWaitsForTheNextPass) {
  AnimatorController controller = HeroController();
  AnimatorTransition late = To("Run", {{"run", AnimatorConditionMode::IsTrue}});
  late.hasExitTime = true;
  // The exit point comes round in every pass of the loop, at 0.5, 1.5 and so on. A condition that
  // turns true at 0.75 therefore has to wait for 1.5.
  late.exitTime = 0.5f;
  controller.states[0].transitions = {late};
  animator.SetController(Made(controller));
  Seconds(0.75f);
  animator.SetBool("run", true);
  Seconds(0.5f);  // normalised 1.25: the exit point of this loop is behind
  EXPECT_EQ(State(), "Idle");
  // Reaches 1.25 + 0.35 = 1.6.
  Seconds(0.35f);  // passes 1.5
  EXPECT_EQ(State(), "Run");
}

TEST_F(AnimatorTest, CrossFadeBlendsIntoTheNextState) {
  AnimatorController controller = HeroController();
  controller.states[0].transitions[0].duration = 0.5f;
  // With both clips holding still, x shows the weight of the blend alone: halfway through the fade
  // it is about 4 * 0.5 = 2, which the bounds of 1 and 3 enclose.
  controller.states[0].clip->tracks[0].x = AnimationCurve::Linear(0, 0, 1, 0);  // idle holds x = 0
  controller.states[1].clip->tracks[0].x = AnimationCurve::Linear(0, 4, 1, 4);  // run holds x = 4
  animator.SetController(Made(controller));
  world.Step(1.0f / 60.0f);
  animator.SetBool("run", true);
  Seconds(0.25f);
  EXPECT_TRUE(animator.IsInTransition());
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(animator.GetNextStateInfo().name, "Run");
  EXPECT_GT(arm->GetLocalPosition().x, 1.0f);
  EXPECT_LT(arm->GetLocalPosition().x, 3.0f);
  // 0.55 seconds in all outlast the fade of 0.5, and from then on Run's pose counts in full.
  Seconds(0.3f);
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_EQ(State(), "Run");
  EXPECT_FLOAT_EQ(arm->GetLocalPosition().x, 4.0f);
}

TEST_F(AnimatorTest, PlayJumpsAndBadNamesWarnOnce) {
  Seconds(0.5f);
  animator.Play("Jump", 0.5f);
  // Play takes effect at once, without a step.
  EXPECT_EQ(State(), "Jump");
  EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, 0.5f, 1e-6f);

  LogCapture log;
  // An unknown name leaves the current state as it is.
  animator.Play("Fly");
  animator.SetBool("attack", true);
  // Repeated to show that the same mistake is logged once. The GetBool below asks for the same
  // missing name and adds no message either.
  animator.SetBool("attack", true);
  animator.SetInteger("run", 1);  // a bool, not an int
  EXPECT_FALSE(animator.GetBool("attack"));
  EXPECT_EQ(State(), "Jump");
  EXPECT_EQ(log.Count("no state 'Fly'"), 1u);
  EXPECT_EQ(log.Count("no parameter 'attack'"), 1u);
  EXPECT_EQ(log.Count("'run' is a bool, not a int"), 1u);
}

TEST_F(AnimatorTest, ControllerProblemsAreReportedWhenSet) {
  AnimatorController controller = HeroController();
  // One transition with two mistakes, its destination and its parameter. Both are reported as soon
  // as the controller is set, and the rest of it still works.
  controller.states[0].transitions.push_back(To("Swim", {{"wet", AnimatorConditionMode::IsTrue}}));
  LogCapture log;
  animator.SetController(Made(controller));
  EXPECT_TRUE(log.Contains("unknown state 'Swim'"));
  EXPECT_TRUE(log.Contains("unknown parameter 'wet'"));
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsPose) {
  Seconds(0.25f);
  animator.SetEnabled(false);
  Seconds(0.5f);
  // A disabled animator stops its time as well as its pose, unlike one that is culled.
  EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, 0.25f, 1e-3f);
  EXPECT_NEAR(arm->GetLocalPosition().x, 0.25f, 1e-3f);
}

TEST_F(AnimatorTest, InAWorldNobodyDrawsOnlyAnimatorsThatCullKeepTheirPoseWhileTheirStatesGoOn) {
  // Tells the system that nothing is drawn. That matters only to animators whose culling mode lets
  // them skip poses.
  world.GetSystem<AnimationSystem>()->SetDrawn(false);
  Seconds(0.25f);
  EXPECT_NEAR(arm->GetLocalPosition().x, 0.25f, 1e-3f) << "always animating is the default";

  animator.cullingMode = AnimatorCullingMode::CullUpdateTransforms;
  animator.SetTrigger("jump");
  Seconds(0.5f);
  EXPECT_EQ(State(), "Jump");
  EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, 0.5f, 0.02f);
  EXPECT_NEAR(arm->GetLocalPosition().x, 0.25f, 1e-3f) << "the pose stays where it was";
  // With the half second before, 1.1 seconds have passed since the trigger, more than the jump's
  // one second.
  Seconds(0.6f);
  EXPECT_EQ(State(), "Idle") << "exit times pass without poses";

  world.GetSystem<AnimationSystem>()->SetDrawn(true);
  world.Step(1.0f / 60.0f);
  const float idleTime = animator.GetCurrentStateInfo().normalizedTime;
  // Idle loops and its normalised time keeps counting, so the whole passes are taken off: at 1.1
  // the arm stands at 0.1.
  EXPECT_NEAR(arm->GetLocalPosition().x, idleTime - std::floor(idleTime), 1e-3f) << "drawn again, the pose follows the state";
}

TEST_F(AnimatorTest, AnimatorsThatCullWritePosesOnlyWhileACameraSeesARendererUnderThem) {
  // This system supplies what the cameras see; the test before this one does without it.
  world.AddSystem(std::make_unique<Visibility>(world));
  world.CreateGameObject("Eye").AddComponent<Camera>();  // at the origin, looking along +z
  // The renderer sits on the arm, not on the animator's own object, so the animator has to look
  // among its children to learn whether it is seen.
  arm->GetGameObject().AddComponent<MeshFilter>().mesh = SharedMesh("box");
  arm->GetGameObject().AddComponent<MeshRenderer>();
  // The camera looks along +z, so -10 puts the hero behind it.
  hero.GetTransform().SetPosition({0, 0, -10});
  animator.cullingMode = AnimatorCullingMode::CullUpdateTransforms;

  Seconds(0.25f);
  const float held = arm->GetLocalPosition().x;
  // One frame of Idle moves the arm by 1/60, about 0.017, well below the limit.
  EXPECT_LT(held, 0.05f) << "the first frame's pose, then none while behind the camera";
  animator.SetTrigger("jump");
  Seconds(0.5f);
  EXPECT_EQ(State(), "Jump");
  Seconds(0.6f);
  EXPECT_EQ(State(), "Idle") << "exit times pass without poses";
  // Compared exactly, because a transform that is not written keeps its very bits.
  EXPECT_EQ(held, arm->GetLocalPosition().x);

  hero.GetTransform().SetPosition({0, 0, 10});
  // A single step has to be enough, or the hero would show its old pose for a frame on coming into
  // view.
  world.Step(1.0f / 60.0f);
  const float idleTime = animator.GetCurrentStateInfo().normalizedTime;
  EXPECT_NEAR(arm->GetLocalPosition().x, idleTime - std::floor(idleTime), 1e-3f)
      << "the frame it comes into view it shows its state's pose";

  hero.GetTransform().SetPosition({0, 0, -10});
  animator.cullingMode = AnimatorCullingMode::AlwaysAnimate;
  Seconds(0.3f);
  const float now = animator.GetCurrentStateInfo().normalizedTime;
  EXPECT_NEAR(arm->GetLocalPosition().x, now - std::floor(now), 1e-3f) << "always animating ignores the view";
}

TEST_F(AnimatorTest, ARendererMovedUnderACullingAnimatorCountsForIt) {
  world.AddSystem(std::make_unique<Visibility>(world));
  world.CreateGameObject("Eye").AddComponent<Camera>();
  hero.GetTransform().SetPosition({0, 0, 10});  // in front of the camera, but nothing to draw
  animator.cullingMode = AnimatorCullingMode::CullUpdateTransforms;
  GameObject& box = world.CreateGameObject("Box");
  box.AddComponent<MeshFilter>().mesh = SharedMesh("box");
  box.AddComponent<MeshRenderer>();
  Seconds(0.25f);
  const float held = arm->GetLocalPosition().x;
  Seconds(0.25f);
  EXPECT_EQ(held, arm->GetLocalPosition().x) << "no renderer under it is seen";

  // The renderer exists already and only changes its parent, so the animator has to notice the
  // move itself, with no component being added.
  box.GetTransform().SetParent(arm);
  world.Step(1.0f / 60.0f);
  const float now = animator.GetCurrentStateInfo().normalizedTime;
  EXPECT_NEAR(arm->GetLocalPosition().x, now - std::floor(now), 1e-3f);
}

TEST_F(AnimatorTest, CullingGoesOnAfterAnimatorsAndRenderersUnderThemWentMidRun) {
  world.AddSystem(std::make_unique<Visibility>(world));
  world.CreateGameObject("Eye").AddComponent<Camera>();
  // Returns the new object so that the test can destroy it later.
  auto addBox = [&](Transform& parent) {
    GameObject& box = world.CreateGameObject("Box", &parent);
    box.AddComponent<MeshFilter>().mesh = SharedMesh("box");
    box.AddComponent<MeshRenderer>();
    return &box;
  };
  // Makes a second animated object with an arm and a renderer of its own, running the hero's
  // controller. Only its z decides whether the camera sees it.
  auto addAnimated = [&](const char* name, float z) -> GameObject& {
    GameObject& object = world.CreateGameObject(name);
    addBox(world.CreateGameObject("Arm", &object.GetTransform()).GetTransform());
    Animator& added = object.AddComponent<Animator>();
    added.SetController(animator.GetController());
    added.cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    object.GetTransform().SetPosition({0, 0, z});
    return object;
  };
  animator.cullingMode = AnimatorCullingMode::CullUpdateTransforms;
  // Two renderers under one arm: after one is destroyed, the other must be enough to keep the hero
  // in view.
  GameObject* kept = addBox(*arm);
  GameObject* doomedBox = addBox(*arm);
  GameObject& before = addAnimated("Before", 10);  // signs up ahead of the hero's animator
  hero.GetTransform().SetPosition({0, 0, 10});
  Seconds(0.25f);
  GameObject& after = addAnimated("After", -10);  // signs up after it, out of view
  Seconds(0.25f);

  // An animator and a renderer go while others stay, so whatever links renderers to animators has
  // to remain right for those left.
  world.DestroyImmediate(before);
  world.DestroyImmediate(*doomedBox);
  Seconds(0.25f);
  float now = animator.GetCurrentStateInfo().normalizedTime;
  EXPECT_NEAR(arm->GetLocalPosition().x, now - std::floor(now), 1e-3f) << "seen through the renderer kept";
  const float afterHeld = after.GetTransform().Find("Arm")->GetLocalPosition().x;
  // New animators and renderers appear after some were destroyed. They must not be taken for ones
  // under "After", which is still behind the camera.
  for (int i = 0; i < 4; ++i) addBox(world.CreateGameObject("Later").GetTransform())->AddComponent<Animator>();
  Seconds(0.25f);
  EXPECT_EQ(afterHeld, after.GetTransform().Find("Arm")->GetLocalPosition().x) << "out of view, no poses";

  hero.GetTransform().SetPosition({0, 0, -10});
  // The hero is behind the camera by now, so the pose read next is one that should no longer
  // change.
  Seconds(0.5f);
  const float held = arm->GetLocalPosition().x;
  Seconds(0.25f);
  EXPECT_EQ(held, arm->GetLocalPosition().x) << "behind the camera, no poses";
  // The hero then returns to the front, so only the lack of a renderer can hold its pose.
  world.DestroyImmediate(*kept);
  hero.GetTransform().SetPosition({0, 0, 10});
  Seconds(0.25f);
  EXPECT_EQ(held, arm->GetLocalPosition().x) << "no renderer left under it";
}

TEST_F(AnimatorTest, CloneCarriesSpeedCullingAndController) {
  RegisterAnimationComponents();
  // Neither value is the default, so a clone that merely started with defaults would fail the
  // checks.
  animator.speed = 1.5f;
  animator.cullingMode = AnimatorCullingMode::CullUpdateTransforms;
  GameObject* clone = Instantiate(world, hero);
  ASSERT_NE(clone, nullptr);
  auto* copy = clone->GetComponent<Animator>();
  ASSERT_NE(copy, nullptr);
  EXPECT_FLOAT_EQ(copy->speed, 1.5f);
  EXPECT_EQ(copy->cullingMode, AnimatorCullingMode::CullUpdateTransforms);
  EXPECT_EQ(copy->GetController().Get(), animator.GetController().Get()) << "clones share the controller";
  // The controller is shared but parameter values belong to each animator, so the original stays
  // in Idle.
  copy->SetBool("run", true);
  world.StepFrames(2);
  EXPECT_EQ(copy->GetCurrentStateInfo().name, "Run");
  EXPECT_EQ(State(), "Idle");
  EXPECT_GT(clone->GetTransform().Find("Arm")->GetLocalPosition().x, 0.0f);
}

// Animators given one controller share its transitions as found; one edited and given again is
// followed by the animator given it, while one given it before goes on as it was.
TEST_F(AnimatorTest, AControllerEditedAndGivenAgainIsFollowed) {
  Animator& other = world.CreateGameObject("Other").AddComponent<Animator>();
  other.SetController(animator.GetController());
  AnimatorController& controller = *animator.GetController();
  // Edits the one controller object that both animators hold. Setting it again below makes this
  // animator look up its transitions afresh, while `other` goes on with those it found earlier.
  controller.states[0].transitions[0].destination = "Jump";  // "run" now jumps
  animator.SetController(animator.GetController());
  animator.SetBool("run", true);
  other.SetBool("run", true);
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(State(), "Jump");
  EXPECT_EQ(other.GetCurrentStateInfo().name, "Run");
}

TEST(AnimatorController, ReadsNamedModesAndRejectsUnknownOnes) {
  AnimatorController controller;
  FromJsonText(R"({"parameters":[{"name":"go","type":"trigger"}],
                   "states":[{"name":"A","transitions":[{"destination":"B","conditions":[{"parameter":"go","mode":"isTrue"}]}]},
                             {"name":"B"}]})",
               controller);
  ASSERT_EQ(controller.states.size(), 2u);
  EXPECT_EQ(controller.parameters[0].type, AnimatorParameterType::Trigger);
  EXPECT_EQ(controller.states[0].transitions[0].conditions[0].mode, AnimatorConditionMode::IsTrue);
  // B exists and "go" is declared, so every name the transition uses can be found.
  EXPECT_TRUE(controller.FindProblems().empty());

  try {
    FromJsonText(R"({"states":[{"name":"A","transitions":[{"conditions":[{"mode":"maybe"}]}]}]})", controller);
    FAIL() << "no error";
  } catch (const DataError& error) {
    // The message gives the full path with the index in each array, which leads straight to the
    // wrong value in a large file.
    EXPECT_NE(std::string(error.what()).find("states[0].transitions[0].conditions[0].mode"), std::string::npos)
        << error.what();
  }
}
