#include "engine/render/gl/GlFont.h"

#include "engine/render/gl/GlApi.h"
#include <stb/stb_truetype.h>

#include <stdexcept>

namespace engine {

GlFont::GlFont(const Font& font) {
  const std::vector<unsigned char>& data = font.GetBytes();
  ascent_ = font.Ascent(kBakedPixelHeight);
  lineHeight_ = font.LineHeight(kBakedPixelHeight);

  std::vector<unsigned char> atlas(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
  std::vector<stbtt_bakedchar> chars(kCodepointCount);
  if (stbtt_BakeFontBitmap(data.data(), 0, kBakedPixelHeight, atlas.data(), kAtlasSize, kAtlasSize, kFirstCodepoint,
                           kCodepointCount, chars.data()) == 0) {
    throw std::runtime_error("a font has no glyphs to bake");
  }
  atlas[0] = 255;  // the solid texel; baking leaves the first row and column empty
  for (const stbtt_bakedchar& c : chars) baked_.push_back({c.x0, c.y0, c.x1, c.y1, c.xoff, c.yoff, c.xadvance});

  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlFont::~GlFont() { glDeleteTextures(1, &texture_); }

float GlFont::Advance(char32_t codepoint) const {
  if (codepoint < kFirstCodepoint || codepoint >= static_cast<char32_t>(kFirstCodepoint + kCodepointCount)) return 0.0f;
  return baked_[codepoint - kFirstCodepoint].xadvance;
}

bool GlFont::GetGlyph(char32_t codepoint, Glyph& glyph) const {
  if (codepoint < kFirstCodepoint || codepoint >= static_cast<char32_t>(kFirstCodepoint + kCodepointCount)) return false;
  const Baked& b = baked_[codepoint - kFirstCodepoint];
  glyph.min = {b.xoff, b.yoff};
  glyph.max = {b.xoff + static_cast<float>(b.x1 - b.x0), b.yoff + static_cast<float>(b.y1 - b.y0)};
  glyph.uvMin = Vector2(b.x0, b.y0) / static_cast<float>(kAtlasSize);
  glyph.uvMax = Vector2(b.x1, b.y1) / static_cast<float>(kAtlasSize);
  return true;
}

}  // namespace engine
