/*
 * Draws the UI in two passes over the data. First each draw item is turned into coloured, textured
 * triangles in one shared vertex list, cut into batches wherever the texture or its kind changes;
 * then the list is uploaded whole and the batches are drawn in order. Sprites and font atlases are
 * loaded during the first pass, when an item first needs them. Vertex positions are in pixels of
 * the engine's Screen, and the shader scales them to the viewport.
 */
#include "engine/render/gl/GlUiRenderer.h"

#include "engine/render/gl/GlApi.h"

#include <cstddef>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "engine/input/Screen.h"
#include "engine/render/gl/GlFonts.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Maps screen pixels to clip space with the origin at the bottom left: on a screen 1920 wide, x =
// 480 becomes 0.25 * 2 - 1 = -0.5. The attribute locations must match those set in the
// constructor.
constexpr std::string_view kVertex = R"(layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform vec2 screenSize;
out vec2 textureUv;
out vec4 tint;
void main() {
  textureUv = uv;
  tint = color;
  gl_Position = vec4(position / screenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A font atlas has only a red channel, so its texel scales the tint's alpha and leaves the colour
// alone. Other textures multiply the tint, which a white texel leaves unchanged.
constexpr std::string_view kFragment = R"(in vec2 textureUv;
in vec4 tint;
uniform sampler2D picture;
uniform int alphaOnly;
out vec4 fragment;
void main() {
  vec4 texel = texture(picture, textureUv);
  fragment = alphaOnly != 0 ? vec4(tint.rgb, tint.a * texel.r) : tint * texel;
}
)";

// Outline offsets, in units of the outline's width: eight directions around the glyph.
constexpr Vector2 kOutlineDirections[] = {{1, 0}, {0.7071f, 0.7071f}, {0, 1}, {-0.7071f, 0.7071f},
                                          {-1, 0}, {-0.7071f, -0.7071f}, {0, -1}, {0.7071f, -0.7071f}};
// Outline width as a share of the text's pixel size: 40 pixel text gets 2.8 pixels, while 10 pixel
// text would get 0.7 and is raised to 1 in AddText.
constexpr float kOutlinePerPixelSize = 0.07f;

// Expects tightly packed rows of four bytes per pixel. Clamping keeps the linear filter from
// blending in the opposite edge at the border.
unsigned MakeTexture(int width, int height, const void* rgba) {
  unsigned texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

// The third coordinate of 1 lets the matrix's translation take part.
Vector2 Apply(const glm::mat3& transform, const Vector2& point) { return Vector2(transform * glm::vec3(point, 1.0f)); }

// One placed glyph before the element's transform, kept so that the outline and the fill can reuse
// the same layout.
struct GlyphQuad {
  Vector2 min, max;      // pixels
  Vector2 uvMin, uvMax;  // uvMin at the glyph's top-left in the atlas
};

}  // namespace

GlUiRenderer::GlUiRenderer(GlFonts& fonts) : fonts_(fonts), program_(std::make_unique<GlProgram>("ui", kVertex, kFragment)) {
  const unsigned char white[4] = {255, 255, 255, 255};
  white_ = MakeTexture(1, 1, white);
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &buffer_);
  // The vertex array records the attribute layout together with the buffer bound at each
  // glVertexAttribPointer call, so the buffer must be bound first, and Draw only has to bind the
  // array.
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
}

GlUiRenderer::~GlUiRenderer() {
  for (auto& [path, loaded] : sprites_) {
    // A sprite that failed to load has an entry but no texture.
    if (loaded.texture) glDeleteTextures(1, &loaded.texture);
  }
  glDeleteTextures(1, &white_);
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void GlUiRenderer::Draw(const World& world) {
  // Clearing keeps the capacity, so later frames can reuse the memory.
  vertices_.clear();
  batches_.clear();
  for (const UiDrawItem& item : UiDrawList::Collect(world)) {
    if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
      AddImage(world, *image, item);
    } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
      AddText(world, *text, item);
    }
  }
  // With nothing to show, the GL state is left as it was.
  if (vertices_.empty()) return;
  const Vector2 screenSize = Screen::SizeIn(world);
  // Order alone decides what is on top, so depth is not tested. Culling is off because a mirroring
  // transform reverses the winding of the triangles. These settings remain after Draw returns.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colour blends by source alpha, while alpha accumulates as source + destination * (1 - source),
  // so translucent UI over an opaque frame leaves its alpha at 1.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_->GetId());
  glUniform2f(program_->Uniform("screenSize"), screenSize.x, screenSize.y);
  glUniform1i(program_->Uniform("picture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Replaces the whole buffer; the batches index into it by first and count.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  for (const Batch& batch : batches_) {
    glBindTexture(GL_TEXTURE_2D, batch.texture);
    glUniform1i(program_->Uniform("alphaOnly"), batch.alphaOnly ? 1 : 0);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
  }
  glBindVertexArray(0);
}

// The entry is added before loading, so a file that fails is warned about once and not read again.
// The returned reference survives later insertions, since an unordered_map does not move its
// elements.
const GlUiRenderer::LoadedSprite& GlUiRenderer::GetSprite(const World& world, const std::string& path) {
  auto [it, added] = sprites_.try_emplace(path);
  LoadedSprite& loaded = it->second;
  if (!added) return loaded;
  const Resources* resources = world.GetSystem<Resources>();
  try {
    auto sprite = std::make_unique<Sprite>(Sprite::Load(resources ? resources->GetRoot() : std::filesystem::path(), path));
    // The pixels are read here, before the sprite is moved into the entry.
    loaded.texture = MakeTexture(sprite->width, sprite->height, sprite->pixels.data());
    loaded.sprite = std::move(sprite);
  } catch (const DataError& error) {
    Log::Warning("ui: ", error.what(), "; its images are drawn in their colour alone");
  }
  return loaded;
}

void GlUiRenderer::AddImage(const World& world, const Image& image, const UiDrawItem& item) {
  const Sprite* sprite = nullptr;
  unsigned texture = white_;
  if (!image.GetSprite().empty()) {
    const LoadedSprite& loaded = GetSprite(world, image.GetSprite());
    if (loaded.sprite) {
      sprite = loaded.sprite.get();
      texture = loaded.texture;
    }
  }
  const Color color = image.GetColor();
  for (const UiVertex& vertex : ImageMesh::Build(image, item.screenRect, sprite, item.scaleFactor)) {
    // Without a sprite, each vertex samples the middle of the white texel, so the image shows in
    // its own colour.
    Add(texture, false, {Apply(item.transform, vertex.position), sprite ? vertex.uv : Vector2(0.5f), color});
  }
}

void GlUiRenderer::AddText(const World& world, const Text& text, const UiDrawItem& item) {
  // Text without lines returns before asking for a font, so it never causes a face to be baked.
  const GlFont* font = item.text.lines.empty() ? nullptr : fonts_.Get(world, text.GetFontStyle());
  if (!font) return;
  const FontAtlas& atlas = font->GetAtlas();
  // Glyphs are baked at one height and scaled: text of 32 pixels uses 0.5.
  const float scale = item.text.pixelSize / FontAtlas::kBakedPixelHeight;
  std::vector<GlyphQuad> quads;
  for (const TextLine& line : item.text.lines) {
    float penX = line.pen.x;
    for (char32_t codepoint : line.glyphs) {
      FontAtlas::Glyph glyph;
      if (atlas.GetGlyph(codepoint, glyph)) {
        // Glyph boxes are y down; the screen is y up.
        quads.push_back({{penX + glyph.min.x * scale, line.pen.y - glyph.max.y * scale},
                         {penX + glyph.max.x * scale, line.pen.y - glyph.min.y * scale}, glyph.uvMin, glyph.uvMax});
      }
      penX += atlas.Advance(codepoint) * scale;
    }
  }
  // Adds all glyphs once, shifted by offset. The shift comes before the transform, so an outline
  // turns and scales with its element. The quad's bottom takes uvMax.y because atlas rows run
  // downwards.
  auto emit = [&](Vector2 offset, const Color& color) {
    for (const GlyphQuad& q : quads) {
      const Vector2 p0 = q.min + offset, p1 = q.max + offset;
      const Vertex a{Apply(item.transform, p0), {q.uvMin.x, q.uvMax.y}, color};
      const Vertex b{Apply(item.transform, {p1.x, p0.y}), {q.uvMax.x, q.uvMax.y}, color};
      const Vertex c{Apply(item.transform, p1), {q.uvMax.x, q.uvMin.y}, color};
      const Vertex d{Apply(item.transform, {p0.x, p1.y}), {q.uvMin.x, q.uvMin.y}, color};
      for (const Vertex& v : {a, b, c, a, c, d}) Add(font->GetTexture(), true, v);
    }
  };
  // The outline is eight shifted copies of the text, emitted first so that the fill lies over
  // them.
  if (text.HasOutline()) {
    const float width = std::max(1.0f, item.text.pixelSize * kOutlinePerPixelSize);
    for (Vector2 direction : kOutlineDirections) emit(direction * width, text.GetOutlineColor());
  }
  emit(Vector2(0.0f), text.GetColor());
}

// Only neighbours share a batch: an image, a text and the same image again make three, since
// merging the two images would change what covers what. Callers add whole triangles, so each batch
// holds a multiple of three vertices.
void GlUiRenderer::Add(unsigned texture, bool alphaOnly, const Vertex& vertex) {
  if (batches_.empty() || batches_.back().texture != texture || batches_.back().alphaOnly != alphaOnly) {
    batches_.push_back({texture, alphaOnly, vertices_.size(), 0});
  }
  vertices_.push_back(vertex);
  ++batches_.back().count;
}

}  // namespace engine
