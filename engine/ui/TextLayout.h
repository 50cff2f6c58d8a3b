#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Screen.h"
#include "engine/ui/Text.h"

namespace engine {

class Font;
class World;

// A label broken into lines and placed in its rect, in pixels with a bottom-left origin, before
// the element's rotation and scale: what drawing and the UI dump both read.
struct TextLine {
  std::u32string glyphs;
  Vector2 pen{0.0f};  // where the first glyph's baseline starts
  float width = 0.0f;
};

struct TextLayout {
  std::vector<TextLine> lines;
  float pixelSize = 0.0f;  // of the glyphs
  float lineHeight = 0.0f;
  float ascent = 0.0f;

  // Lines break at '\n' and, where a word would cross the right edge, before that word; a
  // word wider than the rect stays whole on its own line. Aligned in the rect as the label says.
  static TextLayout Of(const Font& font, const Text& text, const Rect& rect, float pixelSize);
  static TextLayout Of(const Font& font, std::string_view utf8, TextAlignment alignment, const Rect& rect, float pixelSize);
  // With the world's UiFonts at the label's pixel size; empty without them or without text.
  static TextLayout Of(const World& world, const Text& text, const Rect& rect, float scaleFactor);

  std::vector<std::string> GetLineTexts() const;  // UTF-8
  Rect GetBounds() const;                          // the box the lines take
};

}  // namespace engine
