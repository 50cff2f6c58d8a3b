/*
 * Checks how anchors, pivot, position and size turn into a rect, first in canvas units and then in
 * screen pixels. Elements hang under the fixture's canvas, which fills a 1080 x 1920 screen, and y
 * grows upwards from the lower-left corner. The later tests resize the screen and change the
 * canvas settings to check the scale factor that links the two kinds of rect. Rects are read
 * straight after the setters, with no frame stepped in between.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "UiWorld.h"

namespace engine::test {
namespace {

void ExpectRect(const Rect& expected, const Rect& actual, const std::string& label) {
  EXPECT_NEAR(expected.x, actual.x, 0.01f) << label;
  EXPECT_NEAR(expected.y, actual.y, 0.01f) << label;
  EXPECT_NEAR(expected.width, actual.width, 0.01f) << label;
  EXPECT_NEAR(expected.height, actual.height, 0.01f) << label;
}

// One row of the layout table. The size is the span between the anchors plus sizeDelta, and the
// pivot point of the rect sits at anchoredPosition from the matching point between the anchors.
// With a margin of -40 the width is 1080 - 40 = 1040, and the left edge is 540 - 0.5 * 1040 = 20.
struct LayoutCase {
  const char* label;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expected;  // canvas units, inside a 1080 x 1920 canvas
};

using RectTransformLayout = UiWorld;

TEST_F(RectTransformLayout, AnchorsPivotAndOffsetsPlaceTheRectInItsParent) {
  const LayoutCase cases[] = {
      {"point anchor at the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
      {"pivot at the lower-left corner", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 100}, {540, 960, 200, 100}},
      {"pivot at the upper-right corner", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, {0, 0}, {200, 100}, {340, 860, 200, 100}},
      {"anchored position moves the pivot", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 50}, {200, 100}, {0, 0, 200, 100}},
      {"top-right point anchor", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 100}, {970, 1800, 100, 100}},
      {"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1040, 1880}},
      {"stretched across, fixed height at the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, {0, 1770, 1080, 150}},
      {"bottom half", {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1080, 960}},
  };
  RectTransform& element = Element("Element", {});
  for (const LayoutCase& c : cases) {
    // The same element is used throughout, so every case sets all the layout values and owes
    // nothing to the one before.
    element.SetAnchors(c.anchorMin, c.anchorMax);
    element.SetPivot(c.pivot);
    element.SetAnchoredPosition(c.anchoredPosition);
    element.SetSizeDelta(c.sizeDelta);
    ExpectRect(c.expected, element.GetCanvasRect(), c.label);
    ExpectRect(c.expected, element.GetScreenRect(), c.label);  // scale 1 on the reference screen
  }
}

TEST_F(RectTransformLayout, SettingOneOffsetKeepsTheOtherCorner) {
  RectTransform& element = Element("Element", {});
  element.SetAnchors({0, 0}, {1, 1});
  // Moving one corner changes both the size and the pivot's position. With unequal pivot shares on
  // the two axes, a wrong share would push the other corner away.
  element.SetPivot({0.25f, 0.75f});
  element.SetOffsetMin({30, 40});
  element.SetOffsetMax({-50, -60});
  EXPECT_EQ(Vector2(30, 40), element.GetOffsetMin());
  EXPECT_EQ(Vector2(-50, -60), element.GetOffsetMax());
  // The corners are (30, 40) and (1080 - 50, 1920 - 60) = (1030, 1860), which leaves 1000 x 1820.
  ExpectRect({30, 40, 1000, 1820}, element.GetCanvasRect(), "both offsets");

  element.SetOffsetMin({0, 0});
  EXPECT_EQ(Vector2(-50, -60), element.GetOffsetMax());
  ExpectRect({0, 0, 1030, 1860}, element.GetCanvasRect(), "lower-left moved");
}

TEST_F(RectTransformLayout, NestedElementsLayOutInTheirParentsRect) {
  RectTransform& panel = Element("Panel", {100, 200, 400, 600});
  RectTransform& child = Element("Child", {}, &panel.GetTransform());
  // In the panel these anchors span x 300 to 500 and y 200 to 500 on the canvas; the 10-unit
  // insets then give 310 to 490 and 210 to 490.
  child.SetAnchors({0.5f, 0}, {1, 0.5f});
  child.SetOffsetMin({10, 10});
  child.SetOffsetMax({-10, -10});
  ExpectRect({310, 210, 180, 280}, child.GetCanvasRect(), "stretched in the panel");

  // An object without a rect in between does not break the chain.
  GameObject& plain = world.CreateGameObject("Plain", &panel.GetTransform());
  RectTransform& grandchild = Element("Grandchild", {5, 5, 10, 10}, &plain.GetTransform());
  ExpectRect({105, 205, 10, 10}, grandchild.GetCanvasRect(), "through a plain object");
}

struct ScaleCase {
  const char* label;
  int width, height;
  float match;
  float scale;
  ScreenMatchMode mode = ScreenMatchMode::MatchWidthOrHeight;
};

TEST_F(RectTransformLayout, CanvasScalesFromTheScreen) {
  // The blend is a geometric mean: the width ratio is 2 and the height ratio 1, so a match of 0.5
  // gives the square root of 2, not 1.5. Expand takes the smaller ratio, and its two rows set
  // match to the side that would give the larger one, so using match there would fail.
  const ScaleCase cases[] = {
      {"reference screen", 1080, 1920, 0.0f, 1.0f},
      {"half size", 540, 960, 0.0f, 0.5f},
      {"taller phone, match width", 1080, 2400, 0.0f, 1.0f},
      {"taller phone, match height", 1080, 2400, 1.0f, 1.25f},
      {"wide screen, blended", 2160, 1920, 0.5f, 1.41421f},
      {"tablet, expand takes the height", 1536, 2048, 0.0f, 2048.0f / 1920.0f, ScreenMatchMode::Expand},
      {"tall phone, expand takes the width", 1440, 3200, 1.0f, 1440.0f / 1080.0f, ScreenMatchMode::Expand},
  };
  RectTransform& full = Element("Full", {});
  full.SetAnchors({0, 0}, {1, 1});
  full.SetSizeDelta({0, 0});
  RectTransform& button = Element("Button", {100, 200, 300, 150});
  for (const ScaleCase& c : cases) {
    screen->SetSize(c.width, c.height);
    canvas->SetMatchWidthOrHeight(c.match);
    canvas->SetScreenMatchMode(c.mode);
    // The rects below are worked out from the scale the canvas reports, so they test that layout
    // and scale agree.
    float s = canvas->GetScaleFactor();
    EXPECT_NEAR(c.scale, s, 0.0001f) << c.label;
    ExpectRect({0, 0, static_cast<float>(c.width), static_cast<float>(c.height)}, canvas->GetPixelRect(), c.label);
    ExpectRect({0, 0, c.width / s, c.height / s}, full.GetCanvasRect(), c.label);
    ExpectRect({0, 0, static_cast<float>(c.width), static_cast<float>(c.height)}, full.GetScreenRect(), c.label);
    ExpectRect({100 * s, 200 * s, 300 * s, 150 * s}, button.GetScreenRect(), c.label);
  }
}

TEST_F(RectTransformLayout, DegenerateScreenKeepsScaleOne) {
  screen->SetSize(0, 0);
  EXPECT_EQ(1.0f, canvas->GetScaleFactor());
  // The screen gets a real size again below, so that only the zero reference resolution, a divisor
  // of the ratios, is left to cause trouble.
  canvas->SetReferenceResolution({0, 0});
  screen->SetSize(1080, 1920);
  EXPECT_EQ(1.0f, canvas->GetScaleFactor());
}

}  // namespace
}  // namespace engine::test
