/*
 * Assembles a settings panel by hand, taps its buttons and checks the shown content, the clock,
 * the settings record and the order of notifications. The panel's events and its change callback
 * append to one shared list of calls, so a single comparison proves both what was raised and in
 * which order. Tests that tap first call Init with the record and then Open, since the buttons sit
 * under content that starts inactive.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/ui/SettingUI.h"
#include "GameUiWorld.h"

namespace {

using VelkGames::SettingsData;
using VelkGames::UI::SettingsToggleUI;
using VelkGames::UI::SettingUI;

class SettingUITest : public game::test::GameUiWorld {
 protected:
  SettingUITest() {
    engine::GameObject& root = Group("Settings");
    root.SetActive(false);  // wakes once its references are set, as a loaded scene does
    panel = &root.AddComponent<SettingUI>();
    opened = &Group("Opened", &panel->GetTransform());
    closed = &Group("Closed", &panel->GetTransform());
    opened->SetActive(false);
    panel->openedContent = opened;
    panel->closedContent = closed;
    panel->closeButton = &ButtonAt("Close", {0, 0, 100, 100}, &opened->GetTransform());
    panel->privacyPolicyButton = &ButtonAt("Privacy", {0, 200, 100, 100}, &opened->GetTransform());
    // The three toggles continue the column below the other buttons. Each button is 100 high and
    // starts 200 after the previous one, so a tap at one centre cannot land on another.
    panel->vibrationToggle = &Toggle("Vibration", 400);
    panel->soundToggle = &Toggle("Sound", 600);
    panel->musicToggle = &Toggle("Music", 800);
    panel->OnButtonClicked.Subscribe([this] { calls.push_back("button"); });
    panel->OnPrivacyPolicyButton.Subscribe([this] { calls.push_back("privacy"); });
    panel->OnCloseButton.Subscribe([this] { calls.push_back("close"); });
    root.SetActive(true);
    world.Step(1.0f / 60.0f);
  }
  // Puts the toggle component on the button's own object and gives it two child images, one for
  // each state. The tests read which of the two is active to see the state shown.
  SettingsToggleUI& Toggle(const char* name, float y) {
    engine::Button& button = ButtonAt(name, {0, y, 100, 100}, &opened->GetTransform());
    auto& toggle = button.GetGameObject().AddComponent<SettingsToggleUI>();
    toggle.button = &button;
    auto image = [&](const char* part) -> engine::Image& {
      engine::Image& made = Bar(part, &button.GetTransform());
      made.SetRaycastTarget(false);
      return made;
    };
    toggle.toggleOn_Image = &image("On");
    toggle.toggleOff_Image = &image("Off");
    return toggle;
  }
  void Open() {
    // Records the sound field as it is when the callback runs, as "changed 1" or "changed 0". This
    // shows whether the record was already updated before the notification.
    panel->Open([this] { calls.push_back("changed " + std::to_string(data.soundIsOn)); });
  }

  SettingUI* panel = nullptr;
  engine::GameObject* opened = nullptr;
  engine::GameObject* closed = nullptr;
  // The panel changes this very record: after a tap the tests read the new values here, not from
  // the panel.
  SettingsData data{.vibrationIsOn = true, .soundIsOn = true, .musicIsOn = false, .nikname = {}, .countryName = {}};
  std::vector<std::string> calls;
};

TEST_F(SettingUITest, OpenShowsTheRecordAndStopsTheClockCloseRestartsIt) {
  panel->Init(data);
  Open();
  EXPECT_TRUE(opened->IsActiveSelf());
  EXPECT_FALSE(closed->IsActiveSelf());
  EXPECT_FLOAT_EQ(world.GetTime().timeScale, 0.0f);
  EXPECT_TRUE(panel->vibrationToggle->IsOn());
  EXPECT_FALSE(panel->musicToggle->IsOn());
  EXPECT_TRUE(panel->musicToggle->toggleOff_Image->GetGameObject().IsActiveSelf());
  EXPECT_FALSE(panel->musicToggle->toggleOn_Image->GetGameObject().IsActiveSelf());
  // With a time scale of zero, ten more frames must add nothing to the scaled time, hence the
  // exact comparison.
  double frozen = world.GetTime().time;
  world.StepFrames(10);
  EXPECT_EQ(world.GetTime().time, frozen);

  TapCentre(*panel->closeButton);
  // Closing raises its own event before the general button event, and no "changed" entry appears
  // because no setting was touched.
  EXPECT_EQ(calls, (std::vector<std::string>{"close", "button"}));
  EXPECT_FALSE(opened->IsActiveSelf());
  EXPECT_TRUE(closed->IsActiveSelf());
  EXPECT_FLOAT_EQ(world.GetTime().timeScale, 1.0f);
}

TEST_F(SettingUITest, EachToggleClickFlipsOneFieldThenNotifiesChangeThenButton) {
  panel->Init(data);
  Open();
  TapCentre(*panel->soundToggle->button);
  EXPECT_FALSE(data.soundIsOn);
  EXPECT_TRUE(data.vibrationIsOn);
  EXPECT_FALSE(data.musicIsOn);
  EXPECT_EQ(calls, (std::vector<std::string>{"changed 0", "button"}));
  EXPECT_TRUE(panel->soundToggle->toggleOff_Image->GetGameObject().IsActiveSelf());
  calls.clear();
  TapCentre(*panel->musicToggle->button);
  TapCentre(*panel->vibrationToggle->button);
  EXPECT_TRUE(data.musicIsOn);
  EXPECT_FALSE(data.vibrationIsOn);
  // Both entries end in 0 because the callback reports the sound field, which the first tap left
  // off, and not the field just changed.
  EXPECT_EQ(calls, (std::vector<std::string>{"changed 0", "button", "changed 0", "button"}));
}

TEST_F(SettingUITest, PrivacyButtonRaisesPrivacyThenButton) {
  panel->Init(data);
  Open();
  TapCentre(*panel->privacyPolicyButton);
  EXPECT_EQ(calls, (std::vector<std::string>{"privacy", "button"}));
}

TEST_F(SettingUITest, SetIsOnOfNeverCallsTheClickHandler) {
  int clicks = 0;
  panel->soundToggle->OnClicked = [&](bool) { ++clicks; };
  panel->soundToggle->SetIsOnOf(true);
  // Setting the same value twice covers both a possible change and a repeat; neither may count as
  // a click.
  panel->soundToggle->SetIsOnOf(true);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(panel->soundToggle->IsOn());
}

}  // namespace
