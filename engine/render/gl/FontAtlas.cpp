/*
 * Bakes a font's fixed codepoint range into one coverage bitmap and answers advance and quad
 * lookups from the resulting table. The table stays usable after the pixels are released, because
 * lookups read only baked_.
 */
#include "engine/render/gl/FontAtlas.h"

#include <stb/stb_truetype.h>

#include <stdexcept>

namespace engine {

FontAtlas::FontAtlas(const Font& font) : pixels_(static_cast<size_t>(kSize) * kSize, 0) {
  const std::vector<unsigned char>& data = font.GetBytes();
  std::vector<stbtt_bakedchar> chars(kCodepointCount);
  if (stbtt_BakeFontBitmap(data.data(), 0, kBakedPixelHeight, pixels_.data(), kSize, kSize, kFirstCodepoint,
                           kCodepointCount, chars.data()) == 0) {
    throw std::runtime_error("a font has no glyphs to bake");
  }
  pixels_[0] = 255;  // the solid texel; baking leaves the first row and column empty
  // Kept in codepoint order, so an entry's index is its codepoint minus kFirstCodepoint; IsBaked
  // must guard each lookup.
  for (const stbtt_bakedchar& c : chars) baked_.push_back({c.x0, c.y0, c.x1, c.y1, c.xoff, c.yoff, c.xadvance});
}

float FontAtlas::Advance(char32_t codepoint) const {
  if (!Font::IsBaked(codepoint)) return 0.0f;
  return baked_[codepoint - kFirstCodepoint].xadvance;
}

bool FontAtlas::GetGlyph(char32_t codepoint, Glyph& glyph) const {
  if (!Font::IsBaked(codepoint)) return false;
  const Baked& b = baked_[codepoint - kFirstCodepoint];
  glyph.min = {b.xoff, b.yoff};
  // The quad has the size of the glyph's bitmap box: x0 = 100, x1 = 130 and xoff = 2 give a quad
  // from 2 to 32.
  glyph.max = {b.xoff + static_cast<float>(b.x1 - b.x0), b.yoff + static_cast<float>(b.y1 - b.y0)};
  glyph.uvMin = Vector2(b.x0, b.y0) / static_cast<float>(kSize);
  glyph.uvMax = Vector2(b.x1, b.y1) / static_cast<float>(kSize);
  return true;
}

}  // namespace engine
