/*
 * Builds a panel of upgrade buttons from a hand-made prefab and checks what the buttons show and
 * what a tap reports. The fixture wires the prefab's texts, images and button into one component
 * and hands it to the panel. Each test then passes in a list of entries and reads the resulting
 * buttons back in the same order as the list.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/ui/PlayerPropsUI.h"
#include "GameUiWorld.h"

namespace {

using VelkGames::UI::HookCurrentPropsData;
using VelkGames::UI::HookData;
using VelkGames::UI::PlayerPropsUI;
using VelkGames::UI::PropUI;

class PlayerPropsUITest : public game::test::GameUiWorld {
 protected:
  PlayerPropsUITest() {
    engine::GameObject& prefab = world.CreateTemplate("PropButton");
    auto& layout = prefab.AddComponent<engine::RectTransform>();
    layout.SetAnchors({0, 0}, {0, 0});
    layout.SetPivot({0, 0});
    layout.SetSizeDelta({300, 300});
    prefab.AddComponent<engine::Image>();
    auto& button = prefab.AddComponent<engine::Button>();
    auto& prop = prefab.AddComponent<PropUI>();
    auto text = [&](const char* name) -> engine::Text& {
      return world.CreateGameObject(name, &prefab.GetTransform()).AddComponent<engine::Text>();
    };
    auto image = [&](const char* name) -> engine::Image& {
      engine::Image& made = world.CreateGameObject(name, &prefab.GetTransform()).AddComponent<engine::Image>();
      // The images lie over the button, so they give up being raycast targets and leave the tap to
      // it.
      made.SetRaycastTarget(false);
      return made;
    };
    prop.infoText = &text("Info");
    prop.priceText = &text("Price");
    prop.iconImage = &image("Icon");
    prop.backImage = &image("Back");
    prop.progressImage = &image("Progress");
    prop.button = &button;
    panel = &Group("Panel").AddComponent<PlayerPropsUI>();
    panel->propUIPrefab = &prop;
    panel->content = &panel->GetTransform();
  }

  // Both the label and the icon path come from the name: "Health" gives the icon "Sprites/Health".
  // The last flag is separate from the value, so a full bar can be tested with and without it.
  static HookCurrentPropsData Entry(const char* name, float cost, float value, float maxValue, bool last = false) {
    return {.name = name, .icon = std::string("Sprites/") + name, .back = "Sprites/Back", .cost = cost,
            .value = value, .maxValue = maxValue, .IsLast = last};
  }
  std::string Price(size_t i) const { return panel->GetPropUIs()[i]->priceText->GetText(); }

  PlayerPropsUI* panel = nullptr;
};

TEST_F(PlayerPropsUITest, ButtonsShowNamePriceBarAndSprites) {
  HookData data;
  // Covers the price formats: 1500 is shortened to 1.5k, 999 stays whole, and 12.9 loses its
  // fraction instead of rounding to 13. The Health bar is 2 of 4, so half full.
  data.nextPropsData = {Entry("Health", 1500, 2, 4), Entry("Damage", 999, 4, 4), Entry("Speed", 12.9f, 1, 2)};
  // Updating before setup must neither fail nor add to the three buttons expected afterwards.
  panel->UpdateData(data);
  panel->Setup(data, nullptr);
  ASSERT_EQ(panel->GetPropUIs().size(), 3u);
  EXPECT_EQ(Price(0), "1.5k $");
  EXPECT_EQ(Price(1), "999 $");
  EXPECT_EQ(Price(2), "12 $");
  const PropUI& health = *panel->GetPropUIs()[0];
  EXPECT_EQ(health.infoText->GetText(), "Health");
  EXPECT_EQ(health.iconImage->GetSprite(), "Sprites/Health");
  EXPECT_EQ(health.backImage->GetSprite(), "Sprites/Back");
  EXPECT_FLOAT_EQ(health.progressImage->GetFillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(panel->GetPropUIs()[1]->progressImage->GetFillAmount(), 1.0f);  // last step still for sale
}

TEST_F(PlayerPropsUITest, RefreshUpdatesInPlaceAndShowsMaxAtTheLastStep) {
  HookData data;
  data.nextPropsData = {Entry("Health", 100, 2, 4), Entry("Damage", 50, 1, 4)};
  panel->Setup(data, nullptr);
  // The entry still carries a cost of 200, but the last flag must win and show "Max" instead of a
  // price.
  data.nextPropsData[0] = Entry("Health", 200, 4, 4, true);
  panel->UpdateData(data);
  // The repeated refresh would expose buttons being added instead of reused: the count has to stay
  // at two.
  panel->UpdateData(data);
  EXPECT_EQ(panel->GetPropUIs().size(), 2u);
  EXPECT_EQ(panel->content->GetChildCount(), 2);
  EXPECT_EQ(Price(0), "Max");
  EXPECT_EQ(Price(1), "50 $");
  EXPECT_FLOAT_EQ(panel->GetPropUIs()[0]->progressImage->GetFillAmount(), 1.0f);
}

TEST_F(PlayerPropsUITest, ClickReportsTheShownStatThenRaisesClicked) {
  HookData data;
  data.nextPropsData = {Entry("Health", 100, 2, 4), Entry("Damage", 50, 1, 4)};
  std::vector<std::string> calls;
  panel->Setup(data, [&](HookCurrentPropsData& props) { calls.push_back("callback " + props.name); });
  PropUI& damage = *panel->GetPropUIs()[1];
  damage.OnClicked.Subscribe([&] { calls.push_back("clicked"); });
  world.Step(1.0f / 60.0f);
  TapCentre(*damage.button);
  // Comparing the whole list checks the order, that each call came once, and that the tapped
  // second entry was reported rather than the first.
  EXPECT_EQ(calls, (std::vector<std::string>{"callback Damage", "clicked"}));
}

}  // namespace
