#include "engine/render/gl/GlRenderer.h"

#include "engine/render/gl/GlApi.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraMatrix.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/gl/GlProgram.h"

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

// The sun: from above, behind the default camera and a little to the left.
const Vector3 kTowardLight = Normalized(Vector3(-0.3f, 1.0f, -0.5f));

Color FirstMaterialColor(const std::vector<Material>& materials) {
  return materials.empty() ? Color::White() : materials.front().color;
}

}  // namespace

GlRenderer::GlRenderer(const GlUiFonts& fonts)
    : meshProgram_(std::make_unique<GlProgram>("mesh", kMeshVertex, kMeshFragment)),
      ui_(std::make_unique<GlUiRenderer>(fonts)) {}

GlRenderer::~GlRenderer() {
  for (auto& [name, mesh] : meshes_) {
    glDeleteBuffers(1, &mesh.buffer);
    glDeleteBuffers(1, &mesh.indexBuffer);
    glDeleteVertexArrays(1, &mesh.vertexArray);
  }
}

void GlRenderer::Draw(World& world, int drawableWidth, int drawableHeight) {
  glViewport(0, 0, drawableWidth, drawableHeight);
  glClearColor(kClearColor.r, kClearColor.g, kClearColor.b, kClearColor.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawScene(world);
  ui_->Draw(world);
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

}  // namespace engine
