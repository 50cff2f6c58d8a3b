#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Font.h"

namespace engine {

// A face's glyphs baked once into a single-channel bitmap (stb_truetype), with a solid texel for
// untextured shapes. It makes no GL call, so it can be baked off the thread that draws. Glyph
// boxes are in pixels, y down from the baseline.
class FontAtlas {
 public:
  static constexpr float kBakedPixelHeight = 64.0f;
  static constexpr int kFirstCodepoint = Font::kFirstCodepoint;
  static constexpr int kCodepointCount = Font::kCodepointCount;
  static constexpr int kSize = 1024;  // pixels on a side

  struct Glyph {
    Vector2 min{0.0f}, max{0.0f};  // quad corners relative to the pen, y down
    Vector2 uvMin{0.0f}, uvMax{0.0f};
  };

  // Throws std::runtime_error when the face has no glyphs to bake.
  explicit FontAtlas(const Font& font);

  // kSize x kSize coverage values, rows from the top; empty once released.
  const std::vector<unsigned char>& GetPixels() const { return pixels_; }
  void ReleasePixels() { pixels_ = {}; }

  // At kBakedPixelHeight; scale by size / kBakedPixelHeight.
  float Advance(char32_t codepoint) const;
  // False for a codepoint the atlas does not hold (drawn as nothing).
  bool GetGlyph(char32_t codepoint, Glyph& glyph) const;

 private:
  struct Baked {
    unsigned short x0, y0, x1, y1;
    float xoff, yoff, xadvance;
  };
  std::vector<unsigned char> pixels_;
  std::vector<Baked> baked_;
};

}  // namespace engine
