/*
 * Checks how text is broken into lines and placed, both in a rect and standing in the world, and
 * what happens when a font file cannot be read. Expected positions are computed from the font's
 * own advances and line heights, so they don't depend on the measurements of one particular face.
 * The rect tests share a fixture with one font and one label, while the world text test builds its
 * own World with the UiFonts system.
 */
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/DataError.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFonts.h"
#include "engine/ui/WorldTexts.h"

namespace engine::test {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  // Lays the text out at size 40 in a rect that spans x from 100 to 100 + width and y from 200 to
  // 500. The shared label is given new content and alignment on each call.
  TextLayout LayOut(const std::string& content, float width, TextAlignment alignment = TextAlignment::UpperLeft) {
    text.SetText(content);
    text.SetAlignment(alignment);
    return TextLayout::Of(font, text, {100, 200, width, 300}, 40.0f);
  }

  Font font{UiFontFiles{}.regular};
  Text text;
};

TEST_F(TextLayoutTest, BreaksBeforeTheWordThatWouldCrossTheRightEdge) {
  const float word = font.Advance(U'W', 40.0f) * 4;  // "WWWW"
  const float space = font.Advance(U' ', 40.0f);
  struct Case {
    std::string text;
    float width;
    std::vector<std::string> lines;
  };
  // The extra 1 keeps a line that should fit clear of rounding. A width of word * 2 has room for
  // both words but not for the space between them, so the line breaks there and the space is
  // dropped.
  const Case cases[] = {
      {"WWWW WWWW", word * 2 + space + 1, {"WWWW WWWW"}},
      {"WWWW WWWW", word * 2, {"WWWW", "WWWW"}},
      {"WWWW WWWW WWWW", word * 2 + space + 1, {"WWWW WWWW", "WWWW"}},
      {"WWWWWWWW", word, {"WWWWWWWW"}},  // one word wider than the rect stays whole
      {"A\nB", 1000, {"A", "B"}},
      {"", 1000, {""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LayOut(c.text, c.width).GetLineTexts(), c.lines) << c.text << " in " << c.width;
  }
}

TEST_F(TextLayoutTest, PlacesTheLinesAsTheLabelIsAligned) {
  const float lineHeight = font.LineHeight(40.0f);
  const float width = font.Advance(U'A', 40.0f);
  struct Case {
    TextAlignment alignment;
    float left;  // of the block's box
    float top;
  };
  // The block is one A wide and two lines high. Its top edge is 500 when upper, 500 less half the
  // spare height when centred, and two line heights above 200 when lower.
  const Case cases[] = {
      {TextAlignment::UpperLeft, 100, 500},
      {TextAlignment::MiddleCenter, 100 + (400 - width) / 2, 500 - (300 - 2 * lineHeight) / 2},
      {TextAlignment::LowerRight, 500 - width, 200 + 2 * lineHeight},
  };
  for (const Case& c : cases) {
    const Rect bounds = LayOut("A\nA", 400, c.alignment).GetBounds();
    EXPECT_NEAR(bounds.x, c.left, 1e-3f) << static_cast<int>(c.alignment);
    EXPECT_NEAR(bounds.y + bounds.height, c.top, 1e-3f) << static_cast<int>(c.alignment);
    EXPECT_NEAR(bounds.height, 2 * lineHeight, 1e-3f);
    EXPECT_NEAR(bounds.width, width, 1e-3f);
  }
}

// Texts outside any canvas stand in the world: each line centred across the origin, the last
// one standing on it, 48 font units to a world unit of line height.
TEST(WorldTexts, LayOutTextsOutsideCanvasesCentredAndStandingOnTheirOrigin) {
  World world;
  world.AddSystem(std::make_unique<UiFonts>());
  GameObject& caption = world.CreateGameObject("Caption");
  caption.GetTransform().SetPosition({0, 0, 5});
  Text& text = caption.AddComponent<Text>();
  text.SetText("FIN\nISH");
  text.SetFontSize(96);
  GameObject& canvas = world.CreateGameObject("Canvas");
  canvas.AddComponent<Canvas>();
  world.CreateGameObject("Label", &canvas.GetTransform()).AddComponent<Text>().SetText("on the screen");

  std::vector<WorldTextDraw> drawn;
  WorldTexts::Add(world, drawn);
  ASSERT_EQ(drawn.size(), 1u);
  const WorldTextDraw& draw = drawn[0];
  // The fourth column of a glm matrix holds the translation.
  EXPECT_EQ(Vector3(draw.model[3]), Vector3(0, 0, 5));
  ASSERT_EQ(draw.lines.size(), 2u);
  const Font& bold = *world.GetSystem<UiFonts>()->Get(FontStyle::Bold);
  EXPECT_NEAR(bold.LineHeight(draw.glyphSize), 2.0f, 1e-5f);
  for (const WorldTextLine& line : draw.lines) {
    float width = 0.0f;
    for (char32_t c : line.glyphs) width += bold.Advance(c, draw.glyphSize);
    EXPECT_NEAR(line.pen.x, -width / 2, 1e-4f);
  }
  EXPECT_EQ(draw.lines[0].glyphs, U"FIN");
  // The last line's top is at 2, and its pen is the font's ascent below that.
  EXPECT_NEAR(draw.lines[1].pen.y, 2.0f - bold.Ascent(draw.glyphSize), 1e-4f);  // the block's foot at 0
  EXPECT_NEAR(draw.lines[0].pen.y - draw.lines[1].pen.y, 2.0f, 1e-4f);
}

TEST(UiFonts, AFaceThatCannotBeReadLaysOutNothing) {
  EXPECT_THROW(Font("/nonexistent/face.ttf"), DataError);
  // Only the regular face is replaced; the bold one keeps its default file and must still load.
  // The error that Font throws becomes a null font here.
  UiFonts fonts({.regular = "/nonexistent/face.ttf"});
  EXPECT_EQ(fonts.Get(FontStyle::Normal), nullptr);
  EXPECT_NE(fonts.Get(FontStyle::Bold), nullptr);
}

}  // namespace
}  // namespace engine::test
