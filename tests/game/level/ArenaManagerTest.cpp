/*
 * Checks the two things an arena does for a level: putting the hero on the start pivot, and
 * opening the finish. Both tests build their own LevelWorld with one enemy marker, then change the
 * scene by hand before the call under test. The expected values are therefore ones the test set
 * itself, not defaults of the builder.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/ui/Text.h"
#include "game/support/LevelBuilder.h"

using builders::LevelWorld;
using engine::Vector3;

namespace {

TEST(ArenaManagerTest, TheHeroStandsOnTheStartPivotFacingItsWay) {
  LevelWorld w({{{0, 0, 10}}});
  engine::Transform& pivot = *w.level->GetArena()->startPivot;
  pivot.SetPosition({2, 0, -3});
  pivot.SetEulerAngles({0, 90, 0});
  w.level->SetPlayer(*w.hero);
  EXPECT_EQ(w.hero->GetTransform().GetPosition(), Vector3(2, 0, -3));
  EXPECT_NEAR(engine::Angle(w.hero->GetTransform().GetRotation(), pivot.GetRotation()), 0.0f, 0.01f);
}

TEST(ArenaManagerTest, OpeningTheFinishRecoloursItsCaptionAndPlaysItsAnimation) {
  LevelWorld w({{{0, 0, 10}}});
  engine::GameObject& finishObject = w.finish->GetGameObject();
  auto& caption = w.world.CreateGameObject("Caption", &finishObject.GetTransform()).AddComponent<engine::Text>();
  auto& gate = finishObject.AddComponent<engine::Animation>();
  engine::AnimationClip opening{"open", 0.0f, false, {{"", engine::AnimatedProperty::LocalScale,
                                                       engine::AnimationCurve::Linear(0, 1, 1, 2), {}, {}, {}}}};
  gate.clip = engine::Asset<engine::AnimationClip>("", std::make_shared<engine::AnimationClip>(opening));
  gate.playAutomatically = false;
  w.finish->finishText = &caption;
  w.finish->activeColor = engine::Color{0.1f, 0.9f, 0.2f, 1.0f};
  w.finish->anim = &gate;
  // A frame runs with automatic play off, so the gate is known to be still. The check after the
  // call then proves that ActivateFinish started it, not waking.
  w.world.Step(GameplayWorld::kFrame);
  ASSERT_FALSE(gate.IsPlaying());
  w.level->GetArena()->ActivateFinish();
  EXPECT_EQ(caption.GetColor(), w.finish->activeColor);
  EXPECT_TRUE(gate.IsPlaying());
}

}  // namespace
