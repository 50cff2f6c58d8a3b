/*
 * Checks the animated counters that write a number into a label or a fill amount into an image
 * over a given time. Each test starts a count with WriteValue, steps the fixture's world past the
 * duration, and looks at the values shown on the way and at the completion callback. The remaining
 * tests cover a label destroyed midway, the carrier object shared through the world, and a stopped
 * clock.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/AnimationTextUI.h"

namespace {

using VelkGames::AnimationTextUI;

// Records every text a label shows, one entry per frame.
struct Recorder {
  std::vector<std::string> texts;
  void Take(const engine::Text& label) {
    // A text equal to the last one kept is dropped, so neighbouring entries differ and a value
    // held for several frames takes one entry.
    if (texts.empty() || texts.back() != label.GetText()) texts.push_back(label.GetText());
  }
};

class AnimationTextUITest : public testing::Test {
 protected:
  engine::Text& Label() { return world.CreateGameObject("Label").AddComponent<engine::Text>(); }
  // Samples after each step, so a text replaced within the same frame would not be seen.
  void Run(engine::Text& label, Recorder& recorder, int frames) {
    for (int i = 0; i < frames; ++i) {
      world.Step(1.0f / 60.0f);
      recorder.Take(label);
    }
  }
  engine::World world;
};

// Cuts the number out from between prefix and suffix. With "+3/12", "+" and "/12" the length is 5
// - 1 - 3 = 1, which leaves "3". The text must carry both parts, as std::stoi throws when no
// number is left.
int Number(const std::string& text, const std::string& prefix, const std::string& suffix) {
  return std::stoi(text.substr(prefix.size(), text.size() - prefix.size() - suffix.size()));
}

TEST_F(AnimationTextUITest, CountsUpFromStartToEndAndCompletesOnce) {
  engine::Text& label = Label();
  int completed = 0;
  AnimationTextUI::WriteValue(label, "+", "/12", 0, 7, 1.5f, [&] { ++completed; });
  Recorder recorder;
  recorder.Take(label);
  EXPECT_EQ(recorder.texts.front(), "+0/12");  // written in the frame of the call
  // 120 frames are 2 s against a count of 1.5 s, so the last half second would expose a second
  // completion.
  Run(label, recorder, 120);
  EXPECT_EQ(recorder.texts.back(), "+7/12");
  EXPECT_EQ(completed, 1);
  // Values may skip but must not fall back or overshoot 7.
  for (size_t i = 1; i < recorder.texts.size(); ++i) {
    int before = Number(recorder.texts[i - 1], "+", "/12");
    int now = Number(recorder.texts[i], "+", "/12");
    EXPECT_LE(before, now);
    EXPECT_LE(now, 7);
  }
}

TEST_F(AnimationTextUITest, CountsDownTruncatingTowardZero) {
  engine::Text& label = Label();
  // A null callback is allowed here, and the end lies below the start, so the count crosses zero.
  AnimationTextUI::WriteValue(label, "", "", 10, -3, 1.0f, nullptr);
  Recorder recorder;
  recorder.Take(label);
  Run(label, recorder, 90);
  // More than three distinct texts show that the label passed through values between the two ends.
  ASSERT_GT(recorder.texts.size(), 3u);
  EXPECT_EQ(recorder.texts.front(), "10");
  EXPECT_EQ(recorder.texts.back(), "-3");
  // The strict comparison works because the recorder drops repeats: it fails only if the number
  // rises again.
  for (size_t i = 1; i < recorder.texts.size(); ++i) EXPECT_GT(std::stoi(recorder.texts[i - 1]), std::stoi(recorder.texts[i]));
}

TEST_F(AnimationTextUITest, DestroyedLabelEndsTheRoutineWithoutCompletion) {
  engine::Text& label = Label();
  bool completed = false;
  AnimationTextUI::WriteValue(label, "", "", 0, 100, 1.0f, [&] { completed = true; });
  world.StepFrames(10);
  // The label goes while its count is still running. The frames that follow give the routine the
  // chance to touch it or to call back, and it must do neither.
  world.DestroyImmediate(label.GetGameObject());
  world.StepFrames(90);
  EXPECT_FALSE(completed);
}

TEST_F(AnimationTextUITest, FillsAnImageToExactlyTheEndValue) {
  auto& image = world.CreateGameObject("Bar").AddComponent<engine::Image>();
  int completed = 0;
  AnimationTextUI::WriteValue(image, 0.0f, 0.75f, 0.5f, [&] { ++completed; });
  EXPECT_FLOAT_EQ(image.GetFillAmount(), 0.0f);
  // The first check falls inside the half second, where the fill must be strictly between the
  // ends; the second falls after it.
  world.StepFrames(15);
  EXPECT_GT(image.GetFillAmount(), 0.0f);
  EXPECT_LT(image.GetFillAmount(), 0.75f);
  world.StepFrames(30);
  EXPECT_FLOAT_EQ(image.GetFillAmount(), 0.75f);
  EXPECT_EQ(completed, 1);
}

TEST_F(AnimationTextUITest, SharedCarrierIsMadeOnceAndSurvivesSceneLoads) {
  AnimationTextUI& carrier = AnimationTextUI::GetAnimationTextUI(world);
  EXPECT_EQ(&AnimationTextUI::GetAnimationTextUI(world), &carrier);
  EXPECT_EQ(carrier.GetGameObject().GetName(), "AnimationTextUI");
  // Comparing addresses before and after the load shows that the same object is handed out, not a
  // new one with the same name.
  world.LoadScene("Next");
  world.StepFrames(2);
  EXPECT_EQ(&AnimationTextUI::GetAnimationTextUI(world), &carrier);
}

TEST_F(AnimationTextUITest, StoppedClockFreezesTheCount) {
  engine::Text& label = Label();
  AnimationTextUI::WriteValue(label, "", "", 0, 100, 1.0f, nullptr);
  world.StepFrames(20);
  std::string frozen;
  world.GetTime().timeScale = 0.0f;
  world.Step(1.0f / 60.0f);  // the last frame's time is still counted
  // Read only after the extra step above, since that step may still change the number.
  frozen = label.GetText();
  world.StepFrames(120);
  EXPECT_EQ(label.GetText(), frozen);
  world.GetTime().timeScale = 1.0f;
  world.StepFrames(120);
  EXPECT_EQ(label.GetText(), "100");
}

}  // namespace
