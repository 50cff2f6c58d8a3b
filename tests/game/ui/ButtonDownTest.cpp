/*
 * Drives a hold control with simulated presses, each of which counts as one frame of holding. The
 * tests follow the down and stay callbacks and the control's update flag through holding,
 * releasing and dragging off.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/ui/ButtonDown.h"
#include "engine/ui/UiWorld.h"

namespace {

using VelkGames::UI::ButtonDown;

class ButtonDownTest : public engine::test::UiWorld {};

TEST_F(ButtonDownTest, HoldCallsDownOnceAndStayEachFrameUntilReleasedOrLeft) {
  engine::Image& image = ImageElement("Hold", {100, 100, 200, 200});
  auto& control = image.GetGameObject().AddComponent<ButtonDown>();
  int downs = 0;
  int stays = 0;
  control.OnDown = [&] { ++downs; };
  control.OnStay = [&] { ++stays; };

  // Three presses without a release are one hold: one down call, three stay calls.
  Press(150, 150);
  Press(150, 150);
  Press(150, 150);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(stays, 3);
  Release(150, 150);
  Press(150, 150);
  EXPECT_EQ(downs, 2);
  int held = stays;
  // The control spans 100 to 300 on both axes, so this point lies outside and ends the hold
  // without a release.
  Press(900, 900);  // dragged off the control
  EXPECT_FALSE(control.update);
  Press(900, 900);
  EXPECT_EQ(stays, held);
  EXPECT_EQ(downs, 2);
}

// With neither callback assigned, the flag must still follow the press.
TEST_F(ButtonDownTest, EmptyCallbacksStillTrackTheHold) {
  engine::Image& image = ImageElement("Hold", {100, 100, 200, 200});
  auto& control = image.GetGameObject().AddComponent<ButtonDown>();
  Press(150, 150);
  EXPECT_TRUE(control.update);
  Release(150, 150);
  EXPECT_FALSE(control.update);
}

}  // namespace
