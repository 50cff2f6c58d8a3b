#pragma once
#include <memory>
#include <vector>

#include "engine/render/FrameDescription.h"

namespace engine {

class GlFont;
class GlProgram;

// Draws the frame's world-space texts, as laid out, in glyph quads from the font atlas,
// depth-tested with the world.
class GlWorldText {
 public:
  explicit GlWorldText(const GlFont& font);
  ~GlWorldText();
  GlWorldText(const GlWorldText&) = delete;
  GlWorldText& operator=(const GlWorldText&) = delete;

  void Draw(const FrameDescription& frame);

 private:
  struct Vertex {
    Vector3 position;
    Vector2 uv;
    Color color;
  };
  void AddText(const WorldTextDraw& text);

  std::unique_ptr<GlProgram> program_;
  const GlFont& font_;
  unsigned vertexArray_ = 0;
  unsigned buffer_ = 0;
  std::vector<Vertex> vertices_;
};

}  // namespace engine
