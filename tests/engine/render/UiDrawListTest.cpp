/*
 * Checks the list of UI items to draw and the triangles made for an image. Collect is compared
 * with the order in which graphics must cover each other, with the pointer raycast and with the
 * scaling to the screen. ImageShape is compared with the bounds and area expected for each way of
 * filling an image. Items come back to front, so a later item covers an earlier one.
 */
#include "engine/render/UiDrawList.h"

#include <cmath>

#include <gtest/gtest.h>

#include "../ui/UiWorld.h"
#include "engine/ui/Text.h"

namespace engine::test {
namespace {

// Adds nothing to UiWorld; it gives these tests a suite name of their own.
class UiDrawOrder : public UiWorld {};

// The pointer hits what is seen on top: the last item drawn under a point is the raycast's hit.
TEST_F(UiDrawOrder, DrawsBackToFrontInTheOrderThePointerHits) {
  // Rects are x, y, width and height. Front covers 100 to 500 and Popup 300 to 700 on both axes,
  // so they overlap between 300 and 500.
  Image& back = ImageElement("Back", {0, 0, 1080, 1920});
  Image& front = ImageElement("Front", {100, 100, 400, 400});
  GameObject& overlayRoot = world.CreateGameObject("Overlay");
  overlayRoot.AddComponent<RectTransform>();
  overlayRoot.AddComponent<Canvas>().SetSortingOrder(5);
  Image& popup = ImageElement("Popup", {300, 300, 400, 400}, &overlayRoot.GetTransform());
  // A later canvas of a lower order stays beneath the overlay.
  GameObject& lowRoot = world.CreateGameObject("Low");
  // Created last but sorted lowest, which tells sorting order apart from creation order.
  lowRoot.AddComponent<RectTransform>();
  lowRoot.AddComponent<Canvas>().SetSortingOrder(-1);
  Image& under = ImageElement("Under", {0, 0, 1080, 1920}, &lowRoot.GetTransform());

  std::vector<UiDrawItem> items = UiDrawList::Collect(world);
  std::vector<const Graphic*> order;
  for (const UiDrawItem& item : items) order.push_back(item.graphic);
  EXPECT_EQ((std::vector<const Graphic*>{&under, &back, &front, &popup}), order);

  // The points lie over Back alone, then over Front, then over both Front and Popup, with Under
  // beneath each of them. The expected hits are Back, Front and Popup.
  for (Vector2 point : {Vector2(50, 50), Vector2(150, 150), Vector2(450, 450)}) {
    const Graphic* topmost = nullptr;
    for (const UiDrawItem& item : items) {
      // There is no break on purpose: later items overwrite earlier ones, leaving the one drawn
      // last.
      if (item.screenRect.Contains(point.x, point.y)) topmost = item.graphic;
    }
    EXPECT_EQ(EventSystem::Raycast(world, point), topmost) << point.x << "," << point.y;
  }
}

TEST_F(UiDrawOrder, LeavesOutHiddenGraphicsAndScalesToTheScreen) {
  // Half of the 1080 x 1920 layout size in both directions, so the scale is 0.5 and the rect {100,
  // 200, 300, 400} becomes {50, 100, 150, 200}.
  screen->SetSize(540, 960);
  Image& shown = ImageElement("Shown", {100, 200, 300, 400});
  // Three ways to be hidden follow: a disabled graphic, an inactive object and a disabled canvas
  // above an enabled graphic.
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

// Sums the triangles' areas, each as half the absolute cross product of two edges, so the winding
// does not matter. Overlapping triangles would count twice, which lets the fill test notice them.
float Area(const std::vector<Vector2>& triangles) {
  float area = 0.0f;
  // Written as i + 2 < size so that an empty list does not wrap around below zero.
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    Vector2 a = triangles[i + 1] - triangles[i], b = triangles[i + 2] - triangles[i];
    area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
  }
  return area;
}

TEST_F(UiDrawOrder, FilledImagesCoverTheirFillAmountFromTheirOrigin) {
  Image& image = ImageElement("Bar", {0, 0, 200, 100});
  // Differs from the image's own rect, so the shape has to follow the rect passed in.
  const Rect rect{10, 20, 200, 100};
  struct Case {
    ImageType type;
    FillMethod method;
    int origin;
    float fill;
    Rect expectedBounds;  // empty width: no shape
    float expectedArea = 0.0f;  // 0: the bounds' area
  };
  // A quarter of 200 is 50 wide; from the far side it starts at 10 + 150 = 160. For the radial
  // fill of 0.375 the sweep is 135 degrees and ends on the horizontal edge 50 from the middle.
  // That leaves the half of 10000 less a triangle of 50 * 50 / 2 = 1250, which is 8750.
  const Case cases[] = {
      {ImageType::Simple, FillMethod::Horizontal, 0, 0.25f, {10, 20, 200, 100}},  // fill ignored
      {ImageType::Filled, FillMethod::Horizontal, 0, 0.25f, {10, 20, 50, 100}},
      {ImageType::Filled, FillMethod::Horizontal, 1, 0.25f, {160, 20, 50, 100}},
      {ImageType::Filled, FillMethod::Vertical, 0, 0.5f, {10, 20, 200, 50}},
      {ImageType::Filled, FillMethod::Vertical, 1, 0.5f, {10, 70, 200, 50}},
      {ImageType::Filled, FillMethod::Radial360, 0, 0.5f, {110, 20, 100, 100}},  // clockwise from the top
      {ImageType::Filled, FillMethod::Radial360, 1, 0.5f, {10, 20, 100, 100}},   // clockwise from the bottom
      {ImageType::Filled, FillMethod::Radial360, 0, 0.375f, {110, 20, 100, 100}, 8750},  // past two corners
      {ImageType::Filled, FillMethod::Horizontal, 0, 0.0f, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " " << static_cast<int>(c.method) << " origin "
                                    << c.origin << " fill " << c.fill);
    // One image serves all cases, so each case sets all four properties and nothing carries over
    // from the case before.
    image.SetType(c.type);
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    image.SetFillAmount(c.fill);
    std::vector<Vector2> shape = UiDrawList::ImageShape(image, rect);
    if (c.expectedBounds.width == 0.0f) {
      EXPECT_TRUE(shape.empty());
      // An empty shape has no points, and the bounds below would keep their starting values.
      continue;
    }
    // Starts inside out, so the first point replaces both corners.
    Vector2 low(1e9f), high(-1e9f);
    for (Vector2 point : shape) {
      low = glm::min(low, point);
      high = glm::max(high, point);
    }
    EXPECT_NEAR(c.expectedBounds.x, low.x, 0.01f);
    EXPECT_NEAR(c.expectedBounds.y, low.y, 0.01f);
    EXPECT_NEAR(c.expectedBounds.x + c.expectedBounds.width, high.x, 0.01f);
    EXPECT_NEAR(c.expectedBounds.y + c.expectedBounds.height, high.y, 0.01f);
    // The bounds alone would accept a shape with a piece missing in the middle; the area does not.
    EXPECT_NEAR(c.expectedArea > 0.0f ? c.expectedArea : c.expectedBounds.width * c.expectedBounds.height, Area(shape), 0.5f);
  }
}

}  // namespace
}  // namespace engine::test
