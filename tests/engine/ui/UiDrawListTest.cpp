#include "engine/ui/UiDrawList.h"

#include <cmath>

#include <gtest/gtest.h>

#include "../ui/UiWorld.h"
#include "engine/ui/Text.h"

namespace engine::test {
namespace {

class UiDrawListTest : public UiWorld {};

// The pointer hits what is seen on top: the last item drawn under a point is the raycast's hit.
TEST_F(UiDrawListTest, DrawsBackToFrontInTheOrderThePointerHits) {
  Image& back = ImageElement("Back", {0, 0, 1080, 1920});
  Image& front = ImageElement("Front", {100, 100, 400, 400});
  GameObject& overlayRoot = world.CreateGameObject("Overlay");
  overlayRoot.AddComponent<RectTransform>();
  overlayRoot.AddComponent<Canvas>().SetSortingOrder(5);
  Image& popup = ImageElement("Popup", {300, 300, 400, 400}, &overlayRoot.GetTransform());
  // A later canvas of a lower order stays beneath the overlay.
  GameObject& lowRoot = world.CreateGameObject("Low");
  lowRoot.AddComponent<RectTransform>();
  lowRoot.AddComponent<Canvas>().SetSortingOrder(-1);
  Image& under = ImageElement("Under", {0, 0, 1080, 1920}, &lowRoot.GetTransform());

  std::vector<UiDrawItem> items = UiDrawList::Collect(world);
  std::vector<const Graphic*> order;
  for (const UiDrawItem& item : items) order.push_back(item.graphic);
  EXPECT_EQ((std::vector<const Graphic*>{&under, &back, &front, &popup}), order);

  for (Vector2 point : {Vector2(50, 50), Vector2(150, 150), Vector2(450, 450)}) {
    const Graphic* topmost = nullptr;
    for (const UiDrawItem& item : items) {
      if (item.screenRect.Contains(point.x, point.y)) topmost = item.graphic;
    }
    EXPECT_EQ(EventSystem::Raycast(world, point), topmost) << point.x << "," << point.y;
  }
}

TEST_F(UiDrawListTest, LeavesOutHiddenGraphicsAndScalesToTheScreen) {
  screen->SetSize(540, 960);
  Image& shown = ImageElement("Shown", {100, 200, 300, 400});
  ImageElement("Disabled", {0, 0, 10, 10}).SetEnabled(false);
  ImageElement("Inactive", {0, 0, 10, 10}).GetGameObject().SetActive(false);
  Text& label = Element("Label", {0, 0, 50, 50}).GetGameObject().AddComponent<Text>();
  GameObject& offRoot = world.CreateGameObject("Off");
  offRoot.AddComponent<RectTransform>();
  offRoot.AddComponent<Canvas>().SetEnabled(false);
  ImageElement("UnderDisabledCanvas", {0, 0, 10, 10}, &offRoot.GetTransform());

  std::vector<UiDrawItem> items = UiDrawList::Collect(world);
  ASSERT_EQ(2u, items.size());
  EXPECT_EQ(&shown, items[0].graphic);
  EXPECT_EQ((Rect{50, 100, 150, 200}), items[0].screenRect);
  EXPECT_FLOAT_EQ(0.5f, items[0].scaleFactor);
  EXPECT_EQ(&label, items[1].graphic);  // labels are drawn though they take no clicks
}

// A tall thin bar turned a quarter about its centre lies across; its child turns with it and is
// scaled about its own pivot. The pointer finds both where they are seen, not where they were laid out.
TEST_F(UiDrawListTest, RotationAndScaleTurnDrawingAndPointerHitsAlike) {
  screen->SetSize(540, 960);  // scale 0.5: the turn is about the pivot in pixels too
  RectTransform& bar = Element("Bar", {500, 400, 80, 400});
  bar.SetPivot(Vector2(0.5f));
  bar.SetAnchoredPosition({540, 600});
  Image& barImage = bar.GetGameObject().AddComponent<Image>();
  bar.GetTransform().SetLocalRotation(AngleAxis(90.0f, Vector3(0, 0, 1)));
  RectTransform& tip = Element("Tip", {0, 360, 80, 40}, &bar.GetTransform());  // the bar's top end
  tip.SetPivot(Vector2(0.5f));
  tip.SetAnchoredPosition({40, 380});
  Image& tipImage = tip.GetGameObject().AddComponent<Image>();
  tip.GetTransform().SetLocalScale(Vector3(0.5f, 0.5f, 1.0f));

  std::vector<UiDrawItem> items = UiDrawList::Collect(world);
  ASSERT_EQ(2u, items.size());
  auto drawn = [](const UiDrawItem& item, Vector2 p) { return Vector2(item.transform * glm::vec3(p, 1.0f)); };
  // The bar's top-right corner (290, 400) px turns to the left end of the lying bar.
  Vector2 corner = drawn(items[0], {290, 400});
  EXPECT_NEAR(170.0f, corner.x, 0.01f);
  EXPECT_NEAR(320.0f, corner.y, 0.01f);
  // The tip's centre, 90 px above the bar's centre, is now 90 px to its left, at half size.
  Vector2 tipCentre = drawn(items[1], {270, 390});
  EXPECT_NEAR(180.0f, tipCentre.x, 0.01f);
  EXPECT_NEAR(300.0f, tipCentre.y, 0.01f);

  EXPECT_EQ(&barImage, EventSystem::Raycast(world, {350, 300}));   // on the lying bar
  EXPECT_EQ(nullptr, EventSystem::Raycast(world, {270, 200}));     // where the upright bar was laid out
  EXPECT_EQ(&tipImage, EventSystem::Raycast(world, {180, 300}));
  EXPECT_EQ(&barImage, EventSystem::Raycast(world, {180, 312}));   // outside the half-size tip
}

}  // namespace
}  // namespace engine::test
