/*
 * Builds small canvases through the UiWorld fixture, collects them with UiDump::Collect and checks
 * the resulting JSON array entry by entry. The canvas comes first, a parent stands before its
 * children, and siblings follow in the order they were made, so the tests address entries by
 * index. Each test asserts the array's size first, because a missing or extra entry would shift
 * the indices used after it.
 */
#include "app/UiDump.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFonts.h"
#include "game/ui/SettingsToggleUI.h"
#include "engine/ui/UiWorld.h"

namespace rivo {
namespace {

using engine::Json;

class UiDumpTest : public engine::test::UiWorld {};

TEST_F(UiDumpTest, ListsActiveElementsWithKindTextFillRectAndClicks) {
  engine::Image& back = ImageElement("Play", {100, 200, 300, 100});
  back.GetGameObject().AddComponent<engine::Button>();
  Element("Caption", {0, 0, 300, 100}, &back.GetTransform()).GetGameObject().AddComponent<engine::Text>().SetText("PLAY");
  engine::Image& health = ImageElement("Health", {0, 1800, 540, 40});
  health.SetType(engine::ImageType::Filled);
  health.SetFillAmount(0.25f);
  // A button that cannot be interacted with is still listed, only with `clickable` false.
  ImageElement("Locked", {0, 0, 10, 10}).GetGameObject().AddComponent<engine::Button>().SetInteractable(false);
  engine::RectTransform& hidden = Element("Hidden", {0, 0, 10, 10});
  Element("Inside", {0, 0, 10, 10}, &hidden.GetTransform());
  // An inactive element drops out together with its child, which leaves five entries: Canvas,
  // Play, Caption, Health and Locked.
  hidden.GetGameObject().SetActive(false);
  screen->SetSize(540, 960);  // half the reference: the rectangles are in pixels

  Json dump = UiDump::Collect(world);
  ASSERT_EQ(dump.size(), 5u) << dump.dump(2);
  EXPECT_EQ(dump[0]["path"], "Canvas");
  EXPECT_EQ(dump[0]["kind"], "Canvas");
  // Play's x of 100 becomes 50 and its width of 300 becomes 150. The whole object is compared, so
  // an unexpected extra member fails too.
  EXPECT_EQ(dump[1], Json::parse(R"({"path": "Canvas/Play", "kind": "Button",
      "rect": {"x": 50.0, "y": 100.0, "width": 150.0, "height": 50.0}, "clickable": true})"));
  EXPECT_EQ(dump[2]["path"], "Canvas/Play/Caption");
  EXPECT_EQ(dump[2]["kind"], "Text");
  EXPECT_EQ(dump[2]["text"], "PLAY");
  EXPECT_EQ(dump[2]["clickable"], false);
  EXPECT_EQ(dump[3]["kind"], "Image");
  EXPECT_EQ(dump[3]["fill"], 0.25);
  EXPECT_FALSE(dump[1].contains("fill"));  // a simple image has no fill amount
  EXPECT_EQ(dump[4]["path"], "Canvas/Locked");
  EXPECT_EQ(dump[4]["clickable"], false);
}

TEST_F(UiDumpTest, ListsALabelsWrappedLinesAndTheBoxTheyTake) {
  // Where a line wraps depends on the measured width of its text, so this test adds the font
  // system that the others do without.
  world.AddSystem(std::make_unique<engine::UiFonts>());
  engine::Text& hint = Element("Hint", {100, 100, 300, 400}).GetGameObject().AddComponent<engine::Text>();
  hint.SetText("SWIPE TO MOVE");
  hint.SetFontSize(60);
  hint.SetAlignment(engine::TextAlignment::MiddleCenter);

  Json dump = UiDump::Collect(world);
  ASSERT_EQ(dump.size(), 2u) << dump.dump(2);
  EXPECT_EQ(dump[1]["lines"], Json::parse(R"(["SWIPE TO", "MOVE"])"));
  const Json& box = dump[1]["textRect"];
  // The rect spans x from 100 to 400, and the box must lie strictly inside it. Vertically the
  // middle is 100 + 400 / 2 = 300.
  EXPECT_GT(box["x"].get<float>(), 100.0f);
  EXPECT_LT(box["x"].get<float>() + box["width"].get<float>(), 400.0f);
  EXPECT_NEAR(box["y"].get<float>() + box["height"].get<float>() / 2, 300.0f, 0.01f);  // centred in the rect
}

TEST_F(UiDumpTest, ShowsSpritesAndTheStatesOfToggles) {
  ImageElement("Icon", {0, 0, 10, 10}).SetSprite("Sprites/UI/Gear");
  engine::Image& music = ImageElement("Music", {0, 20, 10, 10});
  music.GetGameObject().AddComponent<engine::Button>();
  // The switch sits beside a Button on one object: the kind stays "Button" and the switch adds
  // `isOn`.
  music.GetGameObject().AddComponent<VelkGames::UI::SettingsToggleUI>().SetIsOnOf(true);
  ImageElement("Plain", {0, 40, 10, 10}).GetGameObject().AddComponent<engine::Toggle>();
  engine::RectTransform& closed = Element("Closed", {0, 60, 100, 100});
  engine::Image& sound = ImageElement("Sound", {0, 0, 10, 10}, &closed.GetTransform());
  sound.GetGameObject().AddComponent<engine::Button>();
  sound.GetGameObject().AddComponent<VelkGames::UI::SettingsToggleUI>().SetIsOnOf(true);
  ImageElement("Icon", {0, 0, 10, 10}, &closed.GetTransform()).SetSprite("Sprites/UI/Hidden");
  closed.GetGameObject().SetActive(false);

  Json dump = UiDump::Collect(world);
  // The five are Canvas, Icon, Music, Plain and Closed/Sound. The closed panel itself and its icon
  // are left out.
  ASSERT_EQ(dump.size(), 5u) << dump.dump(2);
  EXPECT_EQ(dump[1]["sprite"], "Sprites/UI/Gear");
  EXPECT_FALSE(dump[1].contains("isOn"));
  EXPECT_EQ(dump[2]["kind"], "Button");
  EXPECT_EQ(dump[2]["isOn"], true);
  EXPECT_FALSE(dump[2].contains("sprite"));  // an image without a sprite shows its colour
  EXPECT_EQ(dump[3]["kind"], "Toggle");
  EXPECT_EQ(dump[3]["isOn"], false);
  // The member is absent here and false for the switch under the closed panel, so its absence
  // stands for an element that is shown.
  EXPECT_FALSE(dump[3].contains("shown"));
  // Under a closed panel only the switch is listed, with its state, as not shown.
  EXPECT_EQ(dump[4]["path"], "Canvas/Closed/Sound");
  EXPECT_EQ(dump[4]["isOn"], true);
  EXPECT_EQ(dump[4]["shown"], false);
  EXPECT_EQ(dump[4]["clickable"], false);
}

}  // namespace
}  // namespace rivo
