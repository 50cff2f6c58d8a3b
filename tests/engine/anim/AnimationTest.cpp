/*
 * Runs clips built in code through the Animation component and checks the animated transforms
 * after a counted number of frames of 1/60 second. Playing a clip only marks it as running; the
 * AnimationSystem writes the transforms when the world is stepped. Tracks name their targets by
 * path from the object that holds the component. The later tests cover when those targets are
 * looked up: they stay bound if they move, are dropped if destroyed, and are found again if the
 * clip is replaced.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationComponents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"

using namespace engine;

namespace {

// Moves the value into shared ownership, so a clip made in code can be used where one from a file
// would be.
template <class T>
Asset<T> Made(T value) {
  return Asset<T>("", std::make_shared<T>(std::move(value)));
}

// Swings "Weapon/Blade" a quarter turn about y and out along z over half a second.
AnimationClip SwingClip(bool loop) {
  AnimationTrack turn;
  turn.path = "Weapon/Blade";
  turn.property = AnimatedProperty::LocalEulerAngles;
  turn.y = AnimationCurve::Linear(0, 0, 0.5f, 90);
  AnimationTrack reach;
  reach.path = "Weapon/Blade";
  // No property is set on this track, so it drives the default one, the local position.
  reach.z = AnimationCurve::Linear(0, 1, 0.5f, 2);
  return AnimationClip{"swing", 0.0f, loop, {turn, reach}};
}

class AnimationTest : public testing::Test {
 protected:
  AnimationTest() {
    world.AddSystem(std::make_unique<AnimationSystem>());
    Transform& weapon = world.CreateGameObject("Weapon", &root.GetTransform()).GetTransform();
    blade = &world.CreateGameObject("Blade", &weapon).GetTransform();
    // No track has keys for x, so this 3 has to survive the animation.
    blade->SetLocalPosition({3, 0, 0});
  }

  // With `playAutomatically` set, the last SetActive starts the clip, so it already counts as
  // playing before the first step.
  Animation& AddAnimation(bool loop, bool playAutomatically) {
    // Filled before the component is enabled, as a data file or clone does.
    root.SetActive(false);
    Animation& animation = root.AddComponent<Animation>();
    animation.clip = Made(SwingClip(loop));
    animation.playAutomatically = playAutomatically;
    root.SetActive(true);
    return animation;
  }

  World world;
  GameObject& root = world.CreateGameObject("Hero");
  Transform* blade = nullptr;
};

}  // namespace

TEST_F(AnimationTest, DefaultClipMovesAChildByPathAndStopsAtItsEnd) {
  Animation& animation = AddAnimation(false, true);
  EXPECT_TRUE(animation.IsPlaying());
  // 0.25 of 0.5 seconds is half the clip: 90 / 2 = 45 degrees, and z halfway from 1 to 2.
  world.StepFrames(15);  // a quarter second
  EXPECT_NEAR(blade->GetLocalEulerAngles().y, 45.0f, 0.1f);
  EXPECT_NEAR(blade->GetLocalPosition().z, 1.5f, 1e-3f);
  EXPECT_FLOAT_EQ(blade->GetLocalPosition().x, 3.0f) << "components without keys are left alone";
  EXPECT_NEAR(blade->GetForward().x, std::sqrt(0.5f), 1e-3f);

  // 35 frames in all are 0.58 seconds, past the end; the last pose stays in place.
  world.StepFrames(20);
  EXPECT_FALSE(animation.IsPlaying());
  EXPECT_NEAR(blade->GetLocalEulerAngles().y, 90.0f, 0.01f);
  EXPECT_FLOAT_EQ(blade->GetLocalPosition().z, 2.0f);

  animation.Play();  // replays from the start
  world.Step(1.0f / 60.0f);
  EXPECT_TRUE(animation.IsPlaying());
  // One frame is 1/60 of a second and z grows by 2 per second, which makes 1/30.
  EXPECT_NEAR(blade->GetLocalPosition().z, 1.0f + 1.0f / 30.0f, 1e-3f);
}

TEST_F(AnimationTest, WaitsForPlayUnlessPlayingAutomaticallyAndLoopsWhenAsked) {
  Animation& waiting = AddAnimation(false, false);
  world.StepFrames(10);
  EXPECT_FALSE(waiting.IsPlaying());
  EXPECT_FLOAT_EQ(blade->GetLocalPosition().z, 0.0f);

  waiting.clip->loop = true;
  waiting.Play();
  world.StepFrames(45);  // three quarters of a second: a half loop into the second pass
  EXPECT_TRUE(waiting.IsPlaying());
  EXPECT_NEAR(blade->GetLocalPosition().z, 1.5f, 1e-3f);
  // Stopping keeps the pose reached and does not go back to the start.
  waiting.Stop();
  world.StepFrames(5);
  EXPECT_NEAR(blade->GetLocalPosition().z, 1.5f, 1e-3f);
}

TEST_F(AnimationTest, ClonePlaysItsOwnCopyOfTheClip) {
  // Has to come before Instantiate, which copies the component by its registered type.
  RegisterAnimationComponents();
  AddAnimation(false, true);
  GameObject* clone = Instantiate(world, root);
  ASSERT_NE(clone, nullptr);
  // 30 frames are exactly the clip's half second, so it has both reached z = 2 and stopped.
  world.StepFrames(30);
  Transform* cloneBlade = clone->GetTransform().Find("Weapon/Blade");
  ASSERT_NE(cloneBlade, nullptr);
  EXPECT_FLOAT_EQ(cloneBlade->GetLocalPosition().z, 2.0f);
  EXPECT_FALSE(clone->GetComponent<Animation>()->IsPlaying());
}

TEST(AnimationSystem, FindsComponentsMadeBeforeItWasAddedAndSkipsDestroyedOnes) {
  World world;
  GameObject& early = world.CreateGameObject("Early");
  Animation& animation = early.AddComponent<Animation>();
  animation.clip = Made(AnimationClip{"grow", 0.0f, false, {{"", AnimatedProperty::LocalScale, AnimationCurve::Linear(0, 1, 1, 3), {}, {}, {}}}});
  // Played before there is a system to advance it; the system has to pick it up when it is added.
  animation.Play();
  GameObject& doomed = world.CreateGameObject("Doomed");
  doomed.AddComponent<Animation>().clip = animation.clip;
  world.AddSystem(std::make_unique<AnimationSystem>());
  // Destroyed after the system was added, so stepping must no longer touch this component.
  world.DestroyImmediate(doomed);
  world.StepFrames(30);
  // Half of the way from 1 to 3 is 2; y has no keys and stays 1.
  EXPECT_NEAR(early.GetTransform().GetLocalScale().x, 2.0f, 1e-3f);
  EXPECT_FLOAT_EQ(early.GetTransform().GetLocalScale().y, 1.0f);
}

TEST_F(AnimationTest, ClipReplacedWhilePlayingIsBoundAfresh) {
  Animation& animation = AddAnimation(true, true);
  world.StepFrames(5);
  AnimationClip other = SwingClip(true);
  // The first clip had no track for Weapon's scale, so the 2 below can only come from looking up
  // the new clip's targets.
  other.tracks.push_back({"Weapon", AnimatedProperty::LocalScale, AnimationCurve::Linear(0, 2, 0.5f, 2), {}, {}, {}});
  animation.clip = Made(other);
  world.StepFrames(5);
  Transform* weapon = root.GetTransform().Find("Weapon");
  EXPECT_FLOAT_EQ(weapon->GetLocalScale().x, 2.0f);
  EXPECT_FLOAT_EQ(weapon->GetLocalScale().y, 1.0f);
}

TEST_F(AnimationTest, EulerTrackTurnsPastAQuarterTurnKeepingTheOtherAngles) {
  // The clip has keys for y alone, so 30 and 10 must hold while y turns to 270.
  blade->SetLocalEulerAngles({30, 0, 10});
  Animation& animation = AddAnimation(false, true);
  AnimationClip spin{"spin", 0.0f, false, {{"Weapon/Blade", AnimatedProperty::LocalEulerAngles, {},
                                            AnimationCurve::Linear(0, 0, 1, 270), {}, {}}}};
  animation.clip = Made(spin);
  animation.Play();
  for (int frame = 1; frame <= 60; ++frame) {
    world.Step(1.0f / 60.0f);
    Quaternion expected = Euler({30, 270.0f * static_cast<float>(frame) / 60.0f, 10});
    // The rotations are compared as a whole because one orientation can be read back as different
    // Euler angles. At frame 20, for example, y is 90.
    ASSERT_LT(Angle(blade->GetLocalRotation(), expected), 0.05f) << "frame " << frame;
  }
}

TEST_F(AnimationTest, BoundTargetsAreWrittenWhereverTheyMoveUntilTheyGo) {
  Animation& animation = AddAnimation(true, true);
  AnimationClip clip = SwingClip(true);
  clip.tracks.push_back({"Weapon", AnimatedProperty::LocalScale, AnimationCurve::Linear(0, 2, 0.5f, 2), {}, {}, {}});
  animation.clip = Made(clip);
  world.StepFrames(5);
  // Moved out first, as destroying Weapon would take a child with it. The path "Weapon/Blade" no
  // longer leads here, so only the binding made earlier can reach it.
  blade->SetParent(nullptr);
  world.DestroyImmediate(root.GetTransform().Find("Weapon")->GetGameObject());
  // New transforms may take the place of the one that went; none of them is animated.
  std::vector<Transform*> made;
  for (int i = 0; i < 8; ++i) made.push_back(&world.CreateGameObject("Weapon", &root.GetTransform()).GetTransform());
  world.StepFrames(10);
  for (const Transform* transform : made) EXPECT_FLOAT_EQ(transform->GetLocalScale().x, 1.0f);
  // The two runs make 5 + 10 = 15 frames, and z grows by 1/30 in each.
  EXPECT_NEAR(blade->GetLocalPosition().z, 1.0f + 15.0f / 30.0f, 1e-3f) << "moved out, still bound";
}
