/*
 * Follows a ParticleSystem's playing state as the world steps: when it starts, when it ends and
 * what it then does to its object. Effects are set up through AddEffect and the clock is moved
 * with StepFrames, so times are counted in frames of a sixtieth of a second. The last test checks
 * that a clone takes over the settings and plays too.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"

using namespace engine;

namespace {

// The object is hidden while the fields are filled in, because showing it starts the effect. Set
// on an active object, the values would arrive after play had begun with the defaults.
ParticleSystem& AddEffect(GameObject& object, float duration, bool loop, ParticleSystemStopAction action) {
  object.SetActive(false);
  auto& effect = object.AddComponent<ParticleSystem>();
  effect.duration = duration;
  effect.loop = loop;
  effect.stopAction = action;
  object.SetActive(true);
  return effect;
}

}  // namespace

TEST(ParticleSystem, OneShotStopsAfterItsDurationAndCarriesOutItsStopAction) {
  struct Case {
    ParticleSystemStopAction action;
    bool activeAfter;
    bool existsAfter;
  };
  for (Case c : {Case{ParticleSystemStopAction::None, true, true}, Case{ParticleSystemStopAction::Disable, false, true},
                 Case{ParticleSystemStopAction::Destroy, false, false}}) {
    World world;
    GameObject& object = world.CreateGameObject("Hit");
    // A Ref turns false once its component is destroyed, so it can be tested safely after the
    // Destroy case, where a plain reference would dangle.
    Ref<ParticleSystem> effect(&AddEffect(object, 0.5f, false, c.action));
    // 25 frames are about 0.42 seconds, still inside the duration of 0.5; the 10 further frames
    // bring it to about 0.58, past the end.
    world.StepFrames(25);
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->IsPlaying());
    world.StepFrames(10);
    EXPECT_EQ(static_cast<bool>(effect), c.existsAfter) << static_cast<int>(c.action);
    if (effect) {
      EXPECT_FALSE(effect->IsPlaying());
      EXPECT_EQ(object.IsActiveSelf(), c.activeAfter);
    }
  }
}

TEST(ParticleSystem, LoopingPlaysOnUntilStoppedAndReplaysWhenShownAgain) {
  World world;
  GameObject& object = world.CreateGameObject("Walk");
  ParticleSystem& effect = AddEffect(object, 0.5f, true, ParticleSystemStopAction::Disable);
  // Two seconds, four times the duration, so the stop action would have hidden the object by now
  // if looping did not hold it off.
  world.StepFrames(120);
  EXPECT_TRUE(effect.IsPlaying());
  world.GetTime().timeScale = 0.0f;
  float before = effect.GetPlayTime();
  world.StepFrames(10);
  EXPECT_FLOAT_EQ(effect.GetPlayTime(), before) << "game time stopped";
  world.GetTime().timeScale = 1.0f;

  // Stopping by hand carries out the stop action at once, with no frame stepped in between.
  effect.Stop();
  EXPECT_FALSE(effect.IsPlaying());
  EXPECT_FALSE(object.IsActiveSelf());
  object.SetActive(true);  // playOnAwake plays on every showing
  EXPECT_TRUE(effect.IsPlaying());
  EXPECT_FLOAT_EQ(effect.GetPlayTime(), 0.0f);

  // The effect is playing at this point, so the check also shows that hiding ends the play and
  // showing does not resume it.
  effect.playOnAwake = false;
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_FALSE(effect.IsPlaying());
}

TEST(ParticleSystem, CloneKeepsItsSettings) {
  RegisterRenderComponents();
  World world;
  GameObject& original = world.CreateGameObject("Blood");
  ParticleSystem& effect = AddEffect(original, 1.5f, false, ParticleSystemStopAction::Destroy);
  effect.startColor = Color::Red();
  effect.rateOverTime = 40.0f;
  GameObject* clone = Instantiate(world, original);
  ASSERT_NE(clone, nullptr);
  auto* copy = clone->GetComponent<ParticleSystem>();
  ASSERT_NE(copy, nullptr);
  EXPECT_FLOAT_EQ(copy->duration, 1.5f);
  EXPECT_FALSE(copy->loop);
  EXPECT_EQ(copy->stopAction, ParticleSystemStopAction::Destroy);
  EXPECT_EQ(copy->startColor, Color::Red());
  EXPECT_FLOAT_EQ(copy->rateOverTime, 40.0f);
  // Nobody called Play on the clone; it starts by itself because it is created active with
  // playOnAwake set.
  EXPECT_TRUE(copy->IsPlaying());
}
