#include "engine/render/gl/GlUiRenderer.h"

#include "engine/render/gl/GlApi.h"

#include <cstddef>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "engine/input/Screen.h"
#include "engine/render/gl/GlFont.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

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
constexpr float kOutlinePerPixelSize = 0.07f;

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

Vector2 Apply(const glm::mat3& transform, const Vector2& point) { return Vector2(transform * glm::vec3(point, 1.0f)); }

// Decodes one UTF-8 sequence at text[i], advancing i; a malformed byte reads as U+FFFD.
char32_t NextCodepoint(std::string_view text, size_t& i) {
  auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
  unsigned char lead = byte(i++);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || i + static_cast<size_t>(extra) > text.size()) return U'\uFFFD';
  char32_t codepoint = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if ((byte(i) & 0xC0) != 0x80) return U'\uFFFD';
    codepoint = (codepoint << 6) | (byte(i++) & 0x3F);
  }
  return codepoint;
}

struct GlyphQuad {
  Vector2 min, max;      // pixels, laid out
  Vector2 uvMin, uvMax;  // uvMin at the glyph's top-left in the atlas
};

// Lines break at '\n' and, where a word would cross the right edge, before that word.
std::vector<GlyphQuad> LayOutText(const GlFont& font, const Text& text, const Rect& rect, float pixelSize) {
  const float scale = pixelSize / GlFont::kBakedPixelHeight;
  struct Line {
    std::u32string glyphs;
    float width = 0.0f;
  };
  std::vector<Line> lines(1);
  std::string_view source = text.GetText();
  for (size_t i = 0; i < source.size();) {
    char32_t codepoint = NextCodepoint(source, i);
    if (codepoint == U'\n') {
      lines.emplace_back();
      continue;
    }
    Line& line = lines.back();
    float advance = font.Advance(codepoint) * scale;
    if (codepoint != U' ' && line.width + advance > rect.width && !line.glyphs.empty()) {
      size_t space = line.glyphs.rfind(U' ');
      if (space != std::u32string::npos) {
        Line next;
        next.glyphs = line.glyphs.substr(space + 1);
        for (char32_t c : next.glyphs) next.width += font.Advance(c) * scale;
        line.glyphs.resize(space);
        line.width = 0.0f;
        for (char32_t c : line.glyphs) line.width += font.Advance(c) * scale;
        lines.push_back(std::move(next));
      }
    }
    lines.back().glyphs.push_back(codepoint);
    lines.back().width += advance;
  }

  const float lineHeight = font.GetLineHeight() * scale;
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  const int alignment = static_cast<int>(text.GetAlignment());
  const int column = alignment % 3;  // left, centre, right
  const int row = alignment / 3;     // upper, middle, lower
  float top = rect.y + rect.height;  // screen y of the first line's top
  if (row == 1) top -= (rect.height - blockHeight) * 0.5f;
  if (row == 2) top -= rect.height - blockHeight;

  std::vector<GlyphQuad> quads;
  for (size_t n = 0; n < lines.size(); ++n) {
    const Line& line = lines[n];
    float penX = rect.x + (column == 0 ? 0.0f : column == 1 ? (rect.width - line.width) * 0.5f : rect.width - line.width);
    float baseline = top - static_cast<float>(n) * lineHeight - font.GetAscent() * scale;
    for (char32_t codepoint : line.glyphs) {
      GlFont::Glyph glyph;
      if (font.GetGlyph(codepoint, glyph)) {
        // Glyph offsets are y down; the screen is y up.
        quads.push_back({{penX + glyph.min.x * scale, baseline - glyph.max.y * scale},
                         {penX + glyph.max.x * scale, baseline - glyph.min.y * scale},
                         glyph.uvMin, glyph.uvMax});
      }
      penX += font.Advance(codepoint) * scale;
    }
  }
  return quads;
}

}  // namespace

GlUiRenderer::GlUiRenderer(const GlUiFonts& fonts)
    : program_(std::make_unique<GlProgram>("ui", kVertex, kFragment)),
      regular_(std::make_unique<GlFont>(fonts.regular)),
      bold_(std::make_unique<GlFont>(fonts.bold)) {
  const unsigned char white[4] = {255, 255, 255, 255};
  white_ = MakeTexture(1, 1, white);
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &buffer_);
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
    if (loaded.texture) glDeleteTextures(1, &loaded.texture);
  }
  glDeleteTextures(1, &white_);
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void GlUiRenderer::Draw(const World& world) {
  vertices_.clear();
  batches_.clear();
  for (const UiDrawItem& item : UiDrawList::Collect(world)) {
    if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
      AddImage(world, *image, item);
    } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
      AddText(*text, item);
    }
  }
  if (vertices_.empty()) return;
  const Screen* screen = world.GetSystem<Screen>();
  Vector2 screenSize = screen ? Vector2(screen->GetWidth(), screen->GetHeight()) : Vector2(1080.0f, 1920.0f);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_->GetId());
  glUniform2f(program_->Uniform("screenSize"), screenSize.x, screenSize.y);
  glUniform1i(program_->Uniform("picture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  for (const Batch& batch : batches_) {
    glBindTexture(GL_TEXTURE_2D, batch.texture);
    glUniform1i(program_->Uniform("alphaOnly"), batch.alphaOnly ? 1 : 0);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
  }
  glBindVertexArray(0);
}

const GlUiRenderer::LoadedSprite& GlUiRenderer::GetSprite(const World& world, const std::string& path) {
  auto [it, added] = sprites_.try_emplace(path);
  LoadedSprite& loaded = it->second;
  if (!added) return loaded;
  const Resources* resources = world.GetSystem<Resources>();
  try {
    auto sprite = std::make_unique<Sprite>(Sprite::Load(resources ? resources->GetRoot() : std::filesystem::path(), path));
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
    Add(texture, false, {Apply(item.transform, vertex.position), sprite ? vertex.uv : Vector2(0.5f), color});
  }
}

void GlUiRenderer::AddText(const Text& text, const UiDrawItem& item) {
  const float pixelSize = static_cast<float>(text.GetFontSize()) * item.scaleFactor;
  if (pixelSize <= 0.0f || text.GetText().empty()) return;
  const GlFont& font = text.GetFontStyle() == FontStyle::Bold ? *bold_ : *regular_;
  const std::vector<GlyphQuad> quads = LayOutText(font, text, item.screenRect, pixelSize);
  auto emit = [&](Vector2 offset, const Color& color) {
    for (const GlyphQuad& q : quads) {
      const Vector2 p0 = q.min + offset, p1 = q.max + offset;
      const Vertex a{Apply(item.transform, p0), {q.uvMin.x, q.uvMax.y}, color};
      const Vertex b{Apply(item.transform, {p1.x, p0.y}), {q.uvMax.x, q.uvMax.y}, color};
      const Vertex c{Apply(item.transform, p1), {q.uvMax.x, q.uvMin.y}, color};
      const Vertex d{Apply(item.transform, {p0.x, p1.y}), {q.uvMin.x, q.uvMin.y}, color};
      for (const Vertex& v : {a, b, c, a, c, d}) Add(font.GetTexture(), true, v);
    }
  };
  if (text.HasOutline()) {
    const float width = std::max(1.0f, pixelSize * kOutlinePerPixelSize);
    for (Vector2 direction : kOutlineDirections) emit(direction * width, text.GetOutlineColor());
  }
  emit(Vector2(0.0f), text.GetColor());
}

void GlUiRenderer::Add(unsigned texture, bool alphaOnly, const Vertex& vertex) {
  if (batches_.empty() || batches_.back().texture != texture || batches_.back().alphaOnly != alphaOnly) {
    batches_.push_back({texture, alphaOnly, vertices_.size(), 0});
  }
  vertices_.push_back(vertex);
  ++batches_.back().count;
}

}  // namespace engine
