#include "engine/render/gl/GlRenderer.h"

#include "engine/render/gl/GlApi.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraMatrix.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/gl/GlFont.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr const char* kMeshVertex = R"(layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 model;
uniform mat4 viewProjection;
out vec3 worldNormal;
void main() {
  worldNormal = transpose(inverse(mat3(model))) * normal;
  gl_Position = viewProjection * model * vec4(position, 1.0);
}
)";

constexpr const char* kMeshFragment = R"(in vec3 worldNormal;
uniform vec4 color;
uniform vec3 towardLight;
out vec4 fragment;
void main() {
  float diffuse = abs(dot(normalize(worldNormal), towardLight));
  fragment = vec4(color.rgb * (0.35 + 0.65 * diffuse), color.a);
}
)";

constexpr const char* kUiVertex = R"(layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform vec2 screenSize;
out vec2 atlasUv;
out vec4 tint;
void main() {
  atlasUv = uv;
  tint = color;
  gl_Position = vec4(position / screenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kUiFragment = R"(in vec2 atlasUv;
in vec4 tint;
uniform sampler2D atlas;
out vec4 fragment;
void main() {
  fragment = vec4(tint.rgb, tint.a * texture(atlas, atlasUv).r);
}
)";

// The sun: from above, behind the default camera and a little to the left.
const Vector3 kTowardLight = Normalized(Vector3(-0.3f, 1.0f, -0.5f));

Color FirstMaterialColor(const std::vector<Material>& materials) {
  return materials.empty() ? Color::White() : materials.front().color;
}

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

}  // namespace

GlRenderer::GlRenderer(const std::filesystem::path& fontFile)
    : meshProgram_(std::make_unique<GlProgram>("mesh", kMeshVertex, kMeshFragment)),
      uiProgram_(std::make_unique<GlProgram>("ui", kUiVertex, kUiFragment)),
      font_(std::make_unique<GlFont>(fontFile)) {
  glGenVertexArrays(1, &uiVertexArray_);
  glGenBuffers(1, &uiBuffer_);
  glBindVertexArray(uiVertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);
}

GlRenderer::~GlRenderer() {
  for (auto& [name, mesh] : meshes_) {
    glDeleteBuffers(1, &mesh.buffer);
    glDeleteBuffers(1, &mesh.indexBuffer);
    glDeleteVertexArrays(1, &mesh.vertexArray);
  }
  glDeleteBuffers(1, &uiBuffer_);
  glDeleteVertexArrays(1, &uiVertexArray_);
}

void GlRenderer::Draw(World& world, int drawableWidth, int drawableHeight) {
  glViewport(0, 0, drawableWidth, drawableHeight);
  glClearColor(kClearColor.r, kClearColor.g, kClearColor.b, kClearColor.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawScene(world);
  DrawUi(world);
}

void GlRenderer::DrawScene(World& world) {
  const Camera* camera = Camera::GetMain(world);
  if (!camera) return;
  viewProjection_ = CameraMatrix::ViewProjection(*camera);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);  // primitives are seen from inside too (a camera in a wall)
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(meshProgram_->GetId());
  glUniformMatrix4fv(meshProgram_->Uniform("viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection_));
  glUniform3fv(meshProgram_->Uniform("towardLight"), 1, glm::value_ptr(kTowardLight));
  for (MeshRenderer* renderer : world.FindObjectsOfType<MeshRenderer>()) {
    auto* filter = renderer->GetGameObject().GetComponent<MeshFilter>();
    if (renderer->IsEnabled() && filter) {
      DrawMesh(filter->mesh.Get(world), renderer->GetTransform().GetLocalToWorldMatrix(), FirstMaterialColor(renderer->materials));
    }
  }
  for (SkinnedMeshRenderer* renderer : world.FindObjectsOfType<SkinnedMeshRenderer>()) {
    if (renderer->IsEnabled()) DrawMesh(renderer->mesh.Get(world), renderer->GetTransform().GetLocalToWorldMatrix(), FirstMaterialColor(renderer->materials));
  }
  glBindVertexArray(0);
}

void GlRenderer::DrawMesh(const Mesh* mesh, const Matrix4& model, const Color& color) {
  if (!mesh || mesh->GetIndices().empty()) return;
  const GpuMesh& gpu = Upload(*mesh);
  glUniformMatrix4fv(meshProgram_->Uniform("model"), 1, GL_FALSE, glm::value_ptr(model));
  glUniform4f(meshProgram_->Uniform("color"), color.r, color.g, color.b, color.a);
  glBindVertexArray(gpu.vertexArray);
  glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
}

// Sent again whenever the mesh changed since it was last sent.
const GlRenderer::GpuMesh& GlRenderer::Upload(const Mesh& mesh) {
  auto [it, added] = meshes_.try_emplace(&mesh);
  GpuMesh& gpu = it->second;
  if (added) {
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.buffer);
    glGenBuffers(1, &gpu.indexBuffer);
  } else if (gpu.version == mesh.GetVersion()) {
    return gpu;
  }
  struct Vertex {
    Vector3 position;
    Vector3 normal;
  };
  std::vector<Vertex> vertices(mesh.GetVertexCount());
  for (size_t i = 0; i < vertices.size(); ++i) {
    vertices[i].position = mesh.GetVertices()[i];
    vertices[i].normal = i < mesh.GetNormals().size() ? mesh.GetNormals()[i] : Vector3(0.0f, 1.0f, 0.0f);
  }
  glBindVertexArray(gpu.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.GetIndices().size() * sizeof(uint32_t)), mesh.GetIndices().data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glBindVertexArray(0);
  gpu.indexCount = static_cast<int>(mesh.GetIndices().size());
  gpu.version = mesh.GetVersion();
  return gpu;
}

void GlRenderer::DrawUi(const World& world) {
  uiVertices_.clear();
  for (const UiDrawItem& item : UiDrawList::Collect(world)) {
    if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
      AddTriangles(UiDrawList::ImageShape(*image, item.screenRect), image->GetColor());
    } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
      AddText(*text, item);
    }
  }
  if (uiVertices_.empty()) return;
  const Screen* screen = world.GetSystem<Screen>();
  Vector2 screenSize = screen ? Vector2(screen->GetWidth(), screen->GetHeight()) : Vector2(1080.0f, 1920.0f);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(uiProgram_->GetId());
  glUniform2f(uiProgram_->Uniform("screenSize"), screenSize.x, screenSize.y);
  glUniform1i(uiProgram_->Uniform("atlas"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, font_->GetTexture());
  glBindVertexArray(uiVertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices_.size() * sizeof(UiVertex)), uiVertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(uiVertices_.size()));
  glBindVertexArray(0);
}

void GlRenderer::AddTriangles(const std::vector<Vector2>& points, const Color& color) {
  for (const Vector2& point : points) uiVertices_.push_back({point, font_->GetSolidUv(), color});
}

// Lines break at '\n' and, where a word would cross the right edge, before that word.
void GlRenderer::AddText(const Text& text, const UiDrawItem& item) {
  const float pixelSize = static_cast<float>(text.GetFontSize()) * item.scaleFactor;
  if (pixelSize <= 0.0f || text.GetText().empty()) return;
  const float scale = pixelSize / GlFont::kBakedPixelHeight;
  const Rect& rect = item.screenRect;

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
    float advance = font_->Advance(codepoint) * scale;
    if (codepoint != U' ' && line.width + advance > rect.width && !line.glyphs.empty()) {
      size_t space = line.glyphs.rfind(U' ');
      if (space != std::u32string::npos) {
        Line next;
        next.glyphs = line.glyphs.substr(space + 1);
        for (char32_t c : next.glyphs) next.width += font_->Advance(c) * scale;
        line.glyphs.resize(space);
        line.width = 0.0f;
        for (char32_t c : line.glyphs) line.width += font_->Advance(c) * scale;
        lines.push_back(std::move(next));
      }
    }
    lines.back().glyphs.push_back(codepoint);
    lines.back().width += advance;
  }

  const float lineHeight = font_->GetLineHeight() * scale;
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  const int alignment = static_cast<int>(text.GetAlignment());
  const int column = alignment % 3;  // left, centre, right
  const int row = alignment / 3;     // upper, middle, lower
  float top = rect.y + rect.height;  // screen y of the first line's top
  if (row == 1) top -= (rect.height - blockHeight) * 0.5f;
  if (row == 2) top -= rect.height - blockHeight;
  const Color color = text.GetColor();

  for (size_t n = 0; n < lines.size(); ++n) {
    const Line& line = lines[n];
    float penX = rect.x + (column == 0 ? 0.0f : column == 1 ? (rect.width - line.width) * 0.5f : rect.width - line.width);
    float baseline = top - static_cast<float>(n) * lineHeight - font_->GetAscent() * scale;
    for (char32_t codepoint : line.glyphs) {
      GlFont::Glyph glyph;
      if (font_->GetGlyph(codepoint, glyph)) {
        // Glyph offsets are y down; the screen is y up.
        float x0 = penX + glyph.min.x * scale, x1 = penX + glyph.max.x * scale;
        float y0 = baseline - glyph.max.y * scale, y1 = baseline - glyph.min.y * scale;
        Vector2 uv0 = glyph.uvMin, uv1 = glyph.uvMax;
        uiVertices_.insert(uiVertices_.end(), {{{x0, y0}, {uv0.x, uv1.y}, color}, {{x1, y0}, {uv1.x, uv1.y}, color},
                                               {{x1, y1}, {uv1.x, uv0.y}, color}, {{x0, y0}, {uv0.x, uv1.y}, color},
                                               {{x1, y1}, {uv1.x, uv0.y}, color}, {{x0, y1}, {uv0.x, uv0.y}, color}});
      }
      penX += font_->Advance(codepoint) * scale;
    }
  }
}

}  // namespace engine
