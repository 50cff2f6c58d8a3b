/*
 * Breaks a label's UTF-8 text into lines of code points and gives each line a width and a baseline
 * start. The world overload picks the font and pixel size, the label overload unpacks the label,
 * and the string overload does the work. Wrapping runs to the end before alignment, which needs
 * the final line count and widths. The getters then read the finished layout back.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <string_view>

#include "engine/core/World.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFonts.h"

namespace engine {
namespace {

// Decodes one UTF-8 sequence at text[i], advancing i; a malformed byte reads as U+FFFD.
char32_t NextCodepoint(std::string_view text, size_t& i) {
  auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
  unsigned char lead = byte(i++);
  if (lead < 0x80) return lead;
  // The lead byte tells how many continuation bytes follow; -1 marks a stray continuation byte. A
  // sequence cut off by the end of the text uses up its lead byte only.
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || i + static_cast<size_t>(extra) > text.size()) return U'\uFFFD';
  // Keeps the lead's payload bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC, the euro sign.
  char32_t codepoint = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so the next call reads it as a lead of its own.
    if ((byte(i) & 0xC0) != 0x80) return U'\uFFFD';
    codepoint = (codepoint << 6) | (byte(i++) & 0x3F);
  }
  return codepoint;
}

// The inverse of NextCodepoint: the thresholds choose the shortest form, so U+20AC becomes three
// bytes.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

float Width(const Font& font, std::u32string_view glyphs, float pixelSize) {
  float width = 0.0f;
  for (char32_t c : glyphs) width += font.Advance(c, pixelSize);
  return width;
}

}  // namespace

TextLayout TextLayout::Of(const Font& font, const Text& text, const Rect& rect, float pixelSize) {
  return Of(font, text.GetText(), text.GetAlignment(), rect, pixelSize);
}

TextLayout TextLayout::Of(const Font& font, std::string_view source, TextAlignment alignment, const Rect& rect,
                          float pixelSize) {
  TextLayout layout;
  layout.pixelSize = pixelSize;
  layout.lineHeight = font.LineHeight(pixelSize);
  layout.ascent = font.Ascent(pixelSize);
  std::vector<TextLine>& lines = layout.lines;
  // There is a line from the start, so lines.back() is valid and an empty source yields one empty
  // line.
  lines.emplace_back();
  for (size_t i = 0; i < source.size();) {
    char32_t codepoint = NextCodepoint(source, i);
    if (codepoint == U'\n') {
      lines.emplace_back();
      continue;
    }
    const float advance = font.Advance(codepoint, pixelSize);
    // A space never starts a break, so it may hang past the right edge. With a width of 100 and
    // advances of 20, "ab cd" fits exactly; the next "e" moves "cd" down, leaving "ab" and "cde".
    if (codepoint != U' ' && lines.back().width + advance > rect.width && !lines.back().glyphs.empty()) {
      TextLine& line = lines.back();
      if (size_t space = line.glyphs.rfind(U' '); space != std::u32string::npos) {
        TextLine next;
        next.glyphs = line.glyphs.substr(space + 1);
        next.width = Width(font, next.glyphs, pixelSize);
        // The space at the break is dropped from both lines, so it does not count when they are
        // aligned.
        line.glyphs.resize(space);
        line.width = Width(font, line.glyphs, pixelSize);
        lines.push_back(std::move(next));
      }
    }
    lines.back().glyphs.push_back(codepoint);
    lines.back().width += advance;
  }

  const float blockHeight = layout.lineHeight * static_cast<float>(lines.size());
  // Relies on the order of TextAlignment's enumerators: MiddleRight is 5, so column 2 and row 1.
  const int column = static_cast<int>(alignment) % 3;  // left, centre, right
  const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
  float top = rect.y + rect.height;  // of the first line
  // In a rect 100 high, a block of 40 starts 30 below the top. A block taller than the rect spills
  // equally above and below.
  if (row == 1) top -= (rect.height - blockHeight) * 0.5f;
  if (row == 2) top -= rect.height - blockHeight;
  for (size_t n = 0; n < lines.size(); ++n) {
    TextLine& line = lines[n];
    const float free = rect.width - line.width;
    line.pen = {rect.x + (column == 0 ? 0.0f : column == 1 ? free * 0.5f : free),
                top - static_cast<float>(n) * layout.lineHeight - layout.ascent};
  }
  return layout;
}

TextLayout TextLayout::Of(const World& world, const Text& text, const Rect& rect, float scaleFactor) {
  const float pixelSize = static_cast<float>(text.GetFontSize()) * scaleFactor;
  const UiFonts* fonts = world.GetSystem<UiFonts>();
  // The font is asked for only when there is something to lay out, because asking may read its
  // file.
  const Font* font = fonts && pixelSize > 0.0f && !text.GetText().empty() ? fonts->Get(text.GetFontStyle()) : nullptr;
  return font ? Of(*font, text, rect, pixelSize) : TextLayout{};
}

std::vector<std::string> TextLayout::GetLineTexts() const {
  std::vector<std::string> texts;
  for (const TextLine& line : lines) {
    std::string& utf8 = texts.emplace_back();
    for (char32_t c : line.glyphs) AppendUtf8(utf8, c);
  }
  return texts;
}

Rect TextLayout::GetBounds() const {
  if (lines.empty()) return {};
  float left = lines.front().pen.x, right = left + lines.front().width;
  for (const TextLine& line : lines) {
    left = std::min(left, line.pen.x);
    right = std::max(right, line.pen.x + line.width);
  }
  // Adding the ascent undoes the step from line top to baseline.
  const float top = lines.front().pen.y + ascent;
  const float bottom = top - lineHeight * static_cast<float>(lines.size());
  return {left, bottom, right - left, top - bottom};
}

}  // namespace engine
