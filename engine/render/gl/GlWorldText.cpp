/*
 * Builds every glyph of the frame's texts as a world-space quad on the CPU and draws them all in
 * one call. Draw empties the shared vertex list, AddText appends to it text by text, and the
 * result is uploaded and blended over the scene using the font atlas as coverage. It tests against
 * the depth already in the framebuffer, so the world must be drawn first.
 */
#include "engine/render/gl/GlWorldText.h"

#include <cstddef>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlFont.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform mat4 viewProjection;
out vec2 atlasUv;
out vec4 tint;
void main() {
  atlasUv = uv;
  tint = color;
  gl_Position = viewProjection * vec4(position, 1.0);
}
)";

// The atlas's red channel says how much of a pixel the glyph covers and scales the alpha; nearly
// empty pixels are dropped.
constexpr const char* kFragment = R"(
in vec2 atlasUv;
in vec4 tint;
uniform sampler2D atlas;
out vec4 fragment;
void main() {
  float coverage = texture(atlas, atlasUv).r;
  if (coverage < 0.02) discard;
  fragment = vec4(tint.rgb, tint.a * coverage);
}
)";

}  // namespace

// The font is kept by reference and must outlive this object.
GlWorldText::GlWorldText(const GlFont& font)
    : program_(std::make_unique<GlProgram>("world text", kVertex, kFragment)), font_(font) {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
}

GlWorldText::~GlWorldText() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void GlWorldText::AddText(const WorldTextDraw& text) {
  const FontAtlas& atlas = font_.GetAtlas();
  // Glyph measures are in baked pixels; this converts them to the text's units.
  const float scale = text.glyphSize / FontAtlas::kBakedPixelHeight;
  for (const WorldTextLine& line : text.lines) {
    float penX = line.pen.x;
    for (char32_t c : line.glyphs) {
      FontAtlas::Glyph glyph;
      if (atlas.GetGlyph(c, glyph)) {
        // Glyph offsets are y down; the text's plane is y up.
        float x0 = penX + glyph.min.x * scale, x1 = penX + glyph.max.x * scale;
        // With pen y 10, scale 0.5 and a glyph from -20 to 4, y0 is 8 and y1 is 20. So y0 is the
        // bottom edge and pairs with uvMax.y below.
        float y0 = line.pen.y - glyph.max.y * scale, y1 = line.pen.y - glyph.min.y * scale;
        auto at = [&](float x, float y, float u, float v) {
          return Vertex{Vector3(text.model * glm::vec4(x, y, 0.0f, 1.0f)), Vector2(u, v), text.color};
        };
        vertices_.insert(vertices_.end(), {at(x0, y0, glyph.uvMin.x, glyph.uvMax.y), at(x1, y0, glyph.uvMax.x, glyph.uvMax.y),
                                           at(x1, y1, glyph.uvMax.x, glyph.uvMin.y), at(x0, y0, glyph.uvMin.x, glyph.uvMax.y),
                                           at(x1, y1, glyph.uvMax.x, glyph.uvMin.y), at(x0, y1, glyph.uvMin.x, glyph.uvMin.y)});
      }
      // Outside the glyph check, so a character without a glyph still takes up its width.
      penX += atlas.Advance(c) * scale;
    }
  }
}

void GlWorldText::Draw(const FrameDescription& frame) {
  vertices_.clear();
  for (const WorldTextDraw& text : frame.texts) AddText(text);
  // Leaves before any GL state is touched.
  if (vertices_.empty() || !frame.hasCamera) return;
  glEnable(GL_DEPTH_TEST);
  // Quads overlap at their edges, so they test depth without writing it and cannot cut into each
  // other.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_->GetId());
  Matrix4 viewProjection = frame.projection * frame.view;
  glUniformMatrix4fv(program_->Uniform("viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform1i(program_->Uniform("atlas"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, font_.GetTexture());
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  // Restores depth writes, which a later depth clear depends on.
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace engine
