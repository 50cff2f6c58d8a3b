#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Font.h"

namespace engine {

// A face baked once into a single-channel atlas (stb_truetype), with a solid texel for
// untextured shapes. Glyph boxes are in pixels, y down from the baseline.
class GlFont {
 public:
  static constexpr float kBakedPixelHeight = 64.0f;
  static constexpr int kFirstCodepoint = Font::kFirstCodepoint;
  static constexpr int kCodepointCount = Font::kCodepointCount;
  static constexpr int kAtlasSize = 1024;

  struct Glyph {
    Vector2 min{0.0f}, max{0.0f};      // quad corners relative to the pen, y down
    Vector2 uvMin{0.0f}, uvMax{0.0f};
  };

  // Throws std::runtime_error when the face has no glyphs to bake.
  explicit GlFont(const Font& font);
  ~GlFont();
  GlFont(const GlFont&) = delete;
  GlFont& operator=(const GlFont&) = delete;

  unsigned GetTexture() const { return texture_; }
  Vector2 GetSolidUv() const { return {0.5f / kAtlasSize, 0.5f / kAtlasSize}; }

  // Both at kBakedPixelHeight; scale by size / kBakedPixelHeight.
  float GetAscent() const { return ascent_; }
  float GetLineHeight() const { return lineHeight_; }
  float Advance(char32_t codepoint) const;
  // False for a codepoint the atlas does not hold (drawn as nothing).
  bool GetGlyph(char32_t codepoint, Glyph& glyph) const;

 private:
  struct Baked {
    unsigned short x0, y0, x1, y1;
    float xoff, yoff, xadvance;
  };
  std::vector<Baked> baked_;
  float ascent_ = 0.0f;
  float lineHeight_ = 0.0f;
  unsigned texture_ = 0;
};

}  // namespace engine
