#pragma once
#include "engine/render/gl/FontAtlas.h"

namespace engine {

// A baked atlas as a texture, with its glyph table.
class GlFont {
 public:
  // Uploads the atlas's pixels and lets them go.
  explicit GlFont(FontAtlas atlas);
  ~GlFont();
  GlFont(const GlFont&) = delete;
  GlFont& operator=(const GlFont&) = delete;

  unsigned GetTexture() const { return texture_; }
  const FontAtlas& GetAtlas() const { return atlas_; }

 private:
  FontAtlas atlas_;
  unsigned texture_ = 0;
};

}  // namespace engine
