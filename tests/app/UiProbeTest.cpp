/*
 * Asks UiProbe where a tap would land on a canvas: the point at which to tap a given button, the
 * object a point would click, and whether a point is free. The answers must agree with each other,
 * so the point given for a button is fed back to find that same button.
 */
#include "app/UiProbe.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiWorld.h"

namespace rivo {
namespace {

class UiProbeTest : public engine::test::UiWorld {
 protected:
  engine::Button& ButtonAt(const char* name, engine::Rect rect) {
    return ImageElement(name, rect).GetGameObject().AddComponent<engine::Button>();
  }
};

TEST_F(UiProbeTest, TapPointIsTheCentreOnlyWhereATapWouldReachTheButton) {
  engine::Button& play = ButtonAt("Play", {100, 200, 300, 100});
  Element("Caption", {0, 0, 300, 100}, &play.GetTransform()).GetGameObject().AddComponent<engine::Text>().SetText("PLAY");
  std::optional<engine::Vector2> point = UiProbe::TapPoint(world, play);
  ASSERT_TRUE(point);  // the caption lets the pointer through
  // The centre is (100 + 300 / 2, 200 + 100 / 2).
  EXPECT_EQ(*point, engine::Vector2(250, 250));
  EXPECT_EQ(UiProbe::ClickTargetAt(world, *point), &play.GetGameObject());

  struct Case {
    const char* name;
    std::function<void()> change;
    std::function<void()> undo;
  };
  // Each case is undone and the button probed again, so the next one starts from a button that can
  // be reached. The panel is destroyed immediately because no frame is stepped in between.
  const Case cases[] = {
      {"hidden", [&] { play.GetGameObject().SetActive(false); }, [&] { play.GetGameObject().SetActive(true); }},
      {"not interactable", [&] { play.SetInteractable(false); }, [&] { play.SetInteractable(true); }},
      {"covered by a panel drawn later", [&] { ImageElement("Panel", {0, 0, 1080, 1920}); },
       [&] { world.DestroyImmediate(*world.Find("Canvas/Panel")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    EXPECT_FALSE(UiProbe::TapPoint(world, play));
    c.undo();
    EXPECT_TRUE(UiProbe::TapPoint(world, play));
  }
}

TEST_F(UiProbeTest, FreePointsAreThoseNoPressOrClickWouldLandOn) {
  ButtonAt("Play", {100, 200, 300, 100});
  // Spans x 100 to 900 and y 1500 to 1550, so (500, 1520) lies on it.
  ImageElement("HealthBar", {100, 1500, 800, 50});
  EXPECT_TRUE(UiProbe::IsFree(world, {540, 960}));   // nothing there
  EXPECT_TRUE(UiProbe::IsFree(world, {500, 1520}));  // a picture takes no clicks
  EXPECT_FALSE(UiProbe::IsFree(world, {250, 250}));
  EXPECT_EQ(UiProbe::ClickTargetAt(world, {500, 1520}), nullptr);
}

}  // namespace
}  // namespace rivo
