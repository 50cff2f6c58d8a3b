#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/gl/GlUiRenderer.h"

namespace engine {

class Mesh;
class GlProgram;
class World;

// Draws a world with OpenGL 3.3 core: the main camera's view of every active mesh and skinned
// renderer as its built-in primitive in its first material's colour, lit by one directional
// light, then the UI on top. Needs a current GL context for its whole life.
class GlRenderer {
 public:
  static constexpr Color kClearColor{0.42f, 0.6f, 0.78f, 1.0f};

  explicit GlRenderer(const GlUiFonts& fonts);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Into the current framebuffer of drawable pixels; the UI maps the engine's Screen onto it.
  void Draw(World& world, int drawableWidth, int drawableHeight);

 private:
  struct GpuMesh {
    unsigned vertexArray = 0;
    unsigned buffer = 0;
    unsigned indexBuffer = 0;
    uint64_t version = 0;
    int indexCount = 0;
  };

  void DrawScene(World& world);
  void DrawMesh(const Mesh* mesh, const Matrix4& model, const Color& color);
  const GpuMesh& Upload(const Mesh& mesh);

  std::unique_ptr<GlProgram> meshProgram_;
  std::unique_ptr<GlUiRenderer> ui_;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  Matrix4 viewProjection_{1.0f};
};

}  // namespace engine
