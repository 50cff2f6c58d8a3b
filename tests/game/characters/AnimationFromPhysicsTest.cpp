/*
 * Plays recorded falls on a two-bone skin and reads the bones' transforms as world time passes.
 * PlayingSkin swaps the recordings on a template and then instantiates it, so the copy under test
 * carries them. Each test starts playback once and lets the world run; nothing moves the bones by
 * hand.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/support/CharacterBuilders.h"
#include "game/support/GameplayWorld.h"

using engine::Vector3;

namespace {

// A skin whose first recording lasts 2 s and whose second moves its first bone elsewhere.
builders::Skin PlayingSkin(GameplayWorld& w, int32_t fixedIndex) {
  builders::Skin skinTemplate = builders::MakeSkin(w.world, true, 1.0f, 1.0f);
  auto second = builders::TwoBoneFall(100);
  // Positions are in hundredths, so 300 puts the bone at index 1 at z = 3. The index test tells
  // the two recordings apart by this value.
  second.datas[1].frames[1].pos = {0, 0, 300};
  skinTemplate.fall->datas = VelkGames::Animation::FallRecordings{builders::TwoBoneFall(200), second};
  skinTemplate.fall->fixedIndex = fixedIndex;
  return builders::InstantiateSkin(w.world, skinTemplate);
}

TEST(AnimationFromPhysicsTest, MainBoneSlidesToTheOriginInTheFirstHalfLiftedByMainY) {
  GameplayWorld w;
  builders::Skin skin = PlayingSkin(w, 0);
  engine::Transform& hips = *skin.fall->GetTransforms()[0];
  engine::Transform& spine = *skin.fall->GetTransforms()[1];
  EXPECT_EQ(skin.fall->GetMainLocalPosition(), Vector3(0, 1, 0));
  EXPECT_EQ(skin.fall->GetRigidbodyCount(), 2u);
  skin.fall->PlayAnimation();
  w.Seconds(0.5f);
  // The recording lasts 2 s, so the slide from y = 1 to 0 takes 1 s. At 0.5 s it has 0.5 left, and
  // the lift adds 0.1.
  EXPECT_NEAR(hips.GetLocalPosition().y, 0.5f + 0.1f, 0.03f);  // halfway down, plus the lift
  w.Seconds(0.6f);
  EXPECT_NEAR(hips.GetLocalPosition().y, 0.1f, 1e-4f);
  EXPECT_NEAR(hips.GetLocalPosition().x, 0.0f, 1e-4f);  // its own track is not used
  // 2.6 s have passed in all, beyond the recording's 2 s.
  w.Seconds(1.5f);
  EXPECT_NEAR(spine.GetLocalRotation().y, 0.7071f, 1e-3f);  // the last pose stays (normalised)
  EXPECT_NEAR(spine.GetLocalPosition().y, 0.5f, 1e-4f);
}

TEST(AnimationFromPhysicsTest, FixedIndexInRangePicksThatRecordingOtherwiseOneAtRandom) {
  for (int32_t index : {0, 1}) {
    GameplayWorld w;
    builders::Skin skin = PlayingSkin(w, index);
    skin.fall->PlayAnimation();
    w.Seconds(2.5f);
    EXPECT_NEAR(skin.fall->GetTransforms()[1]->GetLocalPosition().z, index == 1 ? 3.0f : 0.0f, 1e-4f) << index;
  }
  int seconds = 0;
  for (int run = 0; run < 12; ++run) {
    GameplayWorld w;
    // A fixed seed per run makes the twelve picks repeatable.
    w.world.GetRandom().Seed(static_cast<uint64_t>(run + 1));
    builders::Skin skin = PlayingSkin(w, 2);  // out of range: random
    skin.fall->PlayAnimation();
    w.Seconds(2.5f);
    if (skin.fall->GetTransforms()[1]->GetLocalPosition().z > 1.0f) ++seconds;
  }
  // Both recordings must turn up among the twelve runs, so neither count may be 0 or 12.
  EXPECT_GT(seconds, 0);
  EXPECT_LT(seconds, 12);
}

TEST(AnimationFromPhysicsTest, NoRecordingIsReportedInsteadOfPlayed) {
  engine::LogCapture log;
  GameplayWorld w;
  builders::Skin skinTemplate = builders::MakeSkin(w.world, true, 1.0f, 1.0f);
  skinTemplate.fall->datas = VelkGames::Animation::FallRecordings{};
  builders::Skin skin = builders::InstantiateSkin(w.world, skinTemplate);
  skin.fall->PlayAnimation();
  w.Seconds(0.1f);
  EXPECT_TRUE(log.Contains("has no recording to play"));
}

}  // namespace
