#pragma once
#include <memory>

#include "engine/render/FrameBuilder.h"
#include "engine/render/gl/GlFonts.h"
#include "engine/render/gl/GlUiRenderer.h"

namespace engine {

class GlWorldRenderer;
class GlWorldText;
class World;

// Draws a world with OpenGL 3.3 core / OpenGL ES 3.0: the frame FrameBuilder describes (meshes,
// shadows and particles through GlWorldRenderer, world-space texts through GlWorldText in the
// world's bold UI face), then the UI on top, both from one set of font atlases. Needs a current
// GL context for its whole life.
class GlRenderer {
 public:
  explicit GlRenderer(const FrameOptions& frameOptions);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Into the current framebuffer of drawable pixels; the UI maps the engine's Screen onto it.
  void Draw(World& world, int drawableWidth, int drawableHeight);
  GlFonts& GetFonts() { return fonts_; }

 private:
  FrameOptions frameOptions_;
  GlFonts fonts_;  // before the parts that draw with them
  std::unique_ptr<GlWorldRenderer> world_;
  std::unique_ptr<GlWorldText> worldText_;
  std::unique_ptr<GlUiRenderer> ui_;
};

}  // namespace engine
