/*
 * Checks that the frame rate label is refreshed on the first frame and then once per second, from
 * the length of a single frame.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/ui/FPSText.h"

namespace {

TEST(FPSTextTest, ShowsTheFrameRateOfOneFrameEverySecond) {
  engine::World world;
  engine::GameObject& label = world.CreateGameObject("Fps");
  auto& text = label.AddComponent<engine::Text>();
  label.AddComponent<FPSText>().fpsText = &text;
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(text.GetText(), "FPS - 60");
  world.StepFrames(30, 1.0f / 30.0f);  // the next refresh is a second of game time later
  EXPECT_EQ(text.GetText(), "FPS - 30");
  // Blanking the label exposes any refresh: ten frames are only a third of a second, so it must
  // stay empty.
  text.SetText("");
  world.StepFrames(10, 1.0f / 30.0f);
  EXPECT_EQ(text.GetText(), "");
}

}  // namespace
