/*
 * Turns one frame description into OpenGL draws. Draw first drops the buffers of meshes that no
 * longer exist, then records depth from the light into a texture, which the mesh pass compares
 * against to find shadow. Both passes go through DrawMesh, which asks Upload for buffers cached by
 * mesh address and refilled when the mesh's version changes. Particles and lines are instead
 * rebuilt on the CPU for each draw and tested against the depth the meshes left. The passes share
 * GL state such as blending and the depth mask, so their order matters.
 */
#include "engine/render/gl/GlWorldRenderer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {
namespace {

// The same skinning for the shadow pass and the colour pass.
constexpr const char* kSkinning = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 color;
layout(location = 3) in uvec4 joints;
layout(location = 4) in vec4 weights;
uniform mat4 model;
uniform mat4 bones[32];
uniform int skinned;
mat4 Skin() {
  if (skinned == 0) return model;
  return bones[joints.x] * weights.x + bones[joints.y] * weights.y + bones[joints.z] * weights.z +
         bones[joints.w] * weights.w;
}
)";

// One skinned world position feeds both the camera and the light projection, so the shadow lookup
// matches the drawn surface. The fragment shader normalizes the normal, so uniform scale in the
// matrix drops out.
constexpr const char* kMeshVertex = R"(
uniform mat4 viewProjection;
uniform mat4 lightViewProjection;
out vec3 worldNormal;
out vec4 vertexColor;
out vec4 lightSpace;
void main() {
  mat4 skin = Skin();
  vec4 world = skin * vec4(position, 1.0);
  worldNormal = mat3(skin) * normal;
  vertexColor = color;
  lightSpace = lightViewProjection * world;
  gl_Position = viewProjection * world;
}
)";

constexpr const char* kMeshFragment = R"(
in vec3 worldNormal;
in vec4 vertexColor;
in vec4 lightSpace;
uniform vec4 tint;
uniform vec3 towardLight;
uniform vec3 lightColor;
uniform float ambient;
uniform int receiveShadows;
uniform sampler2DShadow shadowMap;
uniform float texel;
out vec4 fragment;
float Lit(vec3 n) {
  if (receiveShadows == 0) return 1.0;
  vec3 p = lightSpace.xyz / lightSpace.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = 0.0015 + 0.002 * (1.0 - abs(dot(n, towardLight)));
  float sum = 0.0;
  for (int x = -1; x <= 1; ++x) {
    for (int y = -1; y <= 1; ++y) {
      sum += texture(shadowMap, vec3(p.xy + vec2(float(x), float(y)) * texel * 1.5, p.z - bias));
    }
  }
  return sum / 9.0;
}
void main() {
  vec3 n = normalize(worldNormal);
  float diffuse = max(dot(n, towardLight), 0.0) * Lit(n);
  vec4 base = tint * vertexColor;
  vec3 light = vec3(ambient) + lightColor * diffuse * (1.0 - ambient);
  fragment = vec4(base.rgb * light, base.a);
}
)";

// Does not compile alone: position and Skin() come from kSkinning, which the constructor puts in
// front.
constexpr const char* kShadowVertex = R"(
uniform mat4 lightViewProjection;
void main() { gl_Position = lightViewProjection * Skin() * vec4(position, 1.0); }
)";

// The shadow framebuffer has no colour target, so this output goes nowhere; only the depth is
// kept.
constexpr const char* kShadowFragment = R"(
out vec4 fragment;
void main() { fragment = vec4(1.0); }
)";

// Positions arrive in world space, already turned to the camera by DrawParticles, so no model
// matrix is needed.
constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 corner;
layout(location = 2) in vec4 color;
uniform mat4 viewProjection;
out vec2 local;
out vec4 tint;
void main() {
  local = corner;
  tint = color;
  gl_Position = viewProjection * vec4(position, 1.0);
}
)";

// Cuts a soft disc out of the square: full strength up to radius 0.6, half at 0.8, nothing from
// 1.0 outwards. The square's corners lie at radius 1.41 and are discarded.
constexpr const char* kParticleFragment = R"(
in vec2 local;
in vec4 tint;
out vec4 fragment;
void main() {
  float fade = 1.0 - smoothstep(0.6, 1.0, length(local));
  if (fade <= 0.0) discard;
  fragment = vec4(tint.rgb, tint.a * fade);
}
)";

constexpr const char* kLineVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 color;
uniform mat4 viewProjection;
out vec4 tint;
void main() {
  tint = color;
  gl_Position = viewProjection * vec4(position, 1.0);
}
)";

constexpr const char* kLineFragment = R"(
in vec4 tint;
out vec4 fragment;
void main() { fragment = tint; }
)";

// One interleaved vertex as the GPU reads it. The fields must agree with the attribute locations
// in kSkinning and the pointers set in Upload. A byte per joint is enough because indices stay
// below kMaxBones.
struct Vertex {
  Vector3 position;
  Vector3 normal;
  Color color;
  std::array<uint8_t, 4> joints;
  Vector4 weights;
};

// Writes to the program in use, so the caller must have called glUseProgram on this same program.
// glm stores matrices by column, as GL expects, hence no transpose.
void SetMatrix(const GlProgram& program, const char* name, const Matrix4& m) {
  glUniformMatrix4fv(program.Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

// An orthographic view from the sun over the circle the frame's shadows cover.
Matrix4 LightViewProjection(const DirectionalLight& light) {
  // For a unit light direction and r = 10, the eye stands 20 units from the centre and the box
  // spans 20 by 20 units and depths 0.1 to 40, so the centre lies about midway in depth.
  const float r = light.shadowRadius;
  Vector3 eye = light.shadowCenter + light.towardLight * (2.0f * r);
  // With the light almost straight overhead, the Y axis would be parallel to the view direction
  // and lookAt could not derive a sideways axis, so Z takes over as up.
  Vector3 up = std::abs(light.towardLight.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
  return glm::ortho(-r, r, -r, r, 0.1f, 4.0f * r) * glm::lookAtRH(eye, light.shadowCenter, up);
}

}  // namespace

GlWorldRenderer::GlWorldRenderer()
    : meshProgram_(std::make_unique<GlProgram>("mesh", std::string(kSkinning) + kMeshVertex, kMeshFragment)),
      shadowProgram_(std::make_unique<GlProgram>("shadow", std::string(kSkinning) + kShadowVertex, kShadowFragment)),
      particleProgram_(std::make_unique<GlProgram>("particle", kParticleVertex, kParticleFragment)),
      lineProgram_(std::make_unique<GlProgram>("line", kLineVertex, kLineFragment)) {
  // The depth texture is both the target of the shadow pass and the input of the mesh pass.
  // Passing no pixels only reserves its storage.
  glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // With comparison switched on below, linear filtering can blend the pass or fail results of
  // neighbouring texels, which softens edges further.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // sampler2DShadow needs compare mode; without it the lookup is undefined. LEQUAL yields 1, lit,
  // when the point is no farther from the light than the stored depth.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  // Only depth is attached, so colour drawing and reading are turned off. Both settings belong to
  // the bound framebuffer and must be made before it is unbound.
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);

  glGenVertexArrays(1, &particleVertexArray_);
  glGenBuffers(1, &particleBuffer_);
  glBindVertexArray(particleVertexArray_);
  // glVertexAttribPointer records the buffer bound at that moment in the vertex array, so the
  // buffer must be bound first. Later frames then only replace the buffer's contents.
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(offsetof(ParticleVertex, corner)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(offsetof(ParticleVertex, color)));

  glGenVertexArrays(1, &lineVertexArray_);
  glGenBuffers(1, &lineBuffer_);
  glBindVertexArray(lineVertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex), reinterpret_cast<void*>(offsetof(LineVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex), reinterpret_cast<void*>(offsetof(LineVertex, color)));
  glBindVertexArray(0);
}

// GpuMesh holds bare GL names with no destructor of its own, so the cached meshes must be released
// here, while the context is still current.
GlWorldRenderer::~GlWorldRenderer() {
  for (auto& [key, gpu] : meshes_) {
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
    glDeleteVertexArrays(1, &gpu.vertexArray);
  }
  glDeleteBuffers(1, &particleBuffer_);
  glDeleteVertexArrays(1, &particleVertexArray_);
  glDeleteBuffers(1, &lineBuffer_);
  glDeleteVertexArrays(1, &lineVertexArray_);
  glDeleteFramebuffers(1, &shadowFramebuffer_);
  glDeleteTextures(1, &shadowTexture_);
}

void GlWorldRenderer::Draw(const FrameDescription& frame, int drawableWidth, int drawableHeight) {
  // Runs before the camera check so that frames without a camera still free memory, and before any
  // upload so that a new mesh at a dead one's address cannot be taken for the old entry.
  ForgetDeadMeshes();
  if (!frame.hasCamera) return;
  const Matrix4 lightViewProjection = LightViewProjection(frame.light);
  glDisable(GL_CULL_FACE);  // primitives are seen from inside too (a camera in a wall)
  glEnable(GL_DEPTH_TEST);
  // glClear obeys the depth mask, so writes must be on before the shadow pass clears its map.
  glDepthMask(GL_TRUE);
  DrawShadowMap(frame, lightViewProjection);
  // The shadow pass left the viewport at the shadow map's size.
  glViewport(0, 0, drawableWidth, drawableHeight);
  DrawMeshes(frame, lightViewProjection);
  // Particles and lines come after the meshes because they test against mesh depth but write none
  // themselves.
  DrawParticles(frame);
  DrawLines(frame);
  glBindVertexArray(0);
  // Both of those passes may have left depth writes off, which would make a later depth clear do
  // nothing.
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
}

void GlWorldRenderer::DrawShadowMap(const FrameDescription& frame, const Matrix4& lightViewProjection) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the light, more on steep surfaces, so that a surface does
  // not shadow itself. This adds to the bias in the mesh shader.
  glPolygonOffset(1.5f, 2.0f);
  glUseProgram(shadowProgram_->GetId());
  SetMatrix(*shadowProgram_, "lightViewProjection", lightViewProjection);
  for (const MeshDraw& draw : frame.meshes) {
    // inView is not consulted here: a mesh outside the camera's view can still throw a shadow into
    // it. Colours are skipped because the shadow shader has no tint.
    if (draw.castShadows) DrawMesh(*shadowProgram_, draw, false);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlWorldRenderer::DrawMeshes(const FrameDescription& frame, const Matrix4& lightViewProjection) {
  // Meshes blend but also write depth, and they are drawn in list order. A translucent mesh
  // therefore hides whatever lies behind it and comes later in the list.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const GlProgram& program = *meshProgram_;
  glUseProgram(program.GetId());
  SetMatrix(program, "viewProjection", frame.projection * frame.view);
  SetMatrix(program, "lightViewProjection", lightViewProjection);
  glUniform3fv(program.Uniform("towardLight"), 1, glm::value_ptr(frame.light.towardLight));
  glUniform3f(program.Uniform("lightColor"), frame.light.color.r, frame.light.color.g, frame.light.color.b);
  glUniform1f(program.Uniform("ambient"), frame.light.ambient);
  // The size of one shadow texel in texture coordinates, 1/2048, by which Lit spaces its samples.
  glUniform1f(program.Uniform("texel"), 1.0f / kShadowMapSize);
  // A sampler uniform takes the number of a texture unit, not a texture name; 0 matches
  // GL_TEXTURE0 below.
  glUniform1i(program.Uniform("shadowMap"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  for (const MeshDraw& draw : frame.meshes) {
    if (!draw.inView) continue;
    glUniform1i(program.Uniform("receiveShadows"), draw.receiveShadows ? 1 : 0);
    DrawMesh(program, draw, true);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
}

// Shared by the shadow and colour passes. The given program must already be in use, since the
// uniforms set here go to the current one.
void GlWorldRenderer::DrawMesh(const GlProgram& program, const MeshDraw& draw, bool withColors) {
  const Mesh& mesh = *draw.mesh;
  if (mesh.GetIndices().empty()) return;
  GpuMesh& gpu = Upload(draw.mesh);
  SetMatrix(program, "model", draw.model);
  // A palette of 32 bones is skinned; one of 33 would overrun the shader's array, so that mesh
  // falls back to its model matrix alone.
  bool skinned = !draw.bones.empty() && draw.bones.size() <= static_cast<size_t>(kMaxBones);
  glUniform1i(program.Uniform("skinned"), skinned ? 1 : 0);
  if (skinned) {
    // The shader ignores model when skinned, so these matrices must themselves carry the mesh into
    // world space.
    glUniformMatrix4fv(program.Uniform("bones"), static_cast<GLsizei>(draw.bones.size()), GL_FALSE, glm::value_ptr(draw.bones.front()));
  }
  glBindVertexArray(gpu.vertexArray);
  const auto& subMeshes = mesh.GetSubMeshes();
  for (size_t i = 0; i < subMeshes.size(); ++i) {
    const SubMesh& range = subMeshes[i];
    if (range.topology != MeshTopology::Triangles || range.indexCount <= 0) continue;
    if (withColors) {
      // White leaves the vertex colours unchanged for sub-meshes that have no colour of their own.
      Color c = i < draw.colors.size() ? draw.colors[i] : Color::White();
      glUniform4f(program.Uniform("tint"), c.r, c.g, c.b, c.a);
    }
    // GL wants the start as a byte offset into the index buffer: indexStart 6 becomes byte 24.
    glDrawElements(GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(range.indexStart) * sizeof(uint32_t)));
  }
}

// Returns the mesh's GPU buffers, filling them on first use or when the version differs. The
// reference stays valid while other meshes are added, as unordered_map does not move its elements.
GlWorldRenderer::GpuMesh& GlWorldRenderer::Upload(const std::shared_ptr<const Mesh>& shared) {
  const Mesh& mesh = *shared;
  auto [it, added] = meshes_.try_emplace(&mesh);
  GpuMesh& gpu = it->second;
  if (added) {
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
  } else if (gpu.version == mesh.GetVersion()) {
    return gpu;
  }
  // A weak reference, so the cache does not keep the mesh alive and ForgetDeadMeshes can tell when
  // it is gone.
  gpu.mesh = shared;
  gpu.version = mesh.GetVersion();
  std::vector<Vertex> vertices(mesh.GetVertexCount());
  for (size_t i = 0; i < vertices.size(); ++i) {
    Vertex& v = vertices[i];
    v.position = mesh.GetVertices()[i];
    // Normals and colours may be missing or shorter than the positions; the gaps get an upward
    // normal and white.
    v.normal = i < mesh.GetNormals().size() ? mesh.GetNormals()[i] : Vector3(0.0f, 1.0f, 0.0f);
    v.color = i < mesh.GetColors().size() ? mesh.GetColors()[i] : Color::White();
    // Without bone weights a vertex follows bone 0 completely; all-zero weights would collapse it
    // when skinned.
    v.joints = {0, 0, 0, 0};
    v.weights = Vector4(1.0f, 0.0f, 0.0f, 0.0f);
    if (i < mesh.GetBoneWeights().size()) {
      const BoneWeight& w = mesh.GetBoneWeights()[i];
      for (size_t k = 0; k < 4; ++k) {
        // A bone past the palette's reach weighs nothing; its share stays on the first bone.
        bool reachable = w.bones[k] < kMaxBones;
        v.joints[k] = reachable ? static_cast<uint8_t>(w.bones[k]) : 0;
        v.weights[static_cast<int>(k)] = reachable ? w.weights[k] : 0.0f;
      }
    }
  }
  glBindVertexArray(gpu.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_DYNAMIC_DRAW);
  // The index buffer binding is part of the vertex array, which must therefore be bound first.
  // DrawMesh later gets the indices by binding the vertex array alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.GetIndices().size() * sizeof(uint32_t)),
               mesh.GetIndices().data(), GL_DYNAMIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribIPointer(3, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, joints)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, weights)));
  // Unbinding keeps later index buffer bindings from changing this vertex array.
  glBindVertexArray(0);
  return gpu;
}

void GlWorldRenderer::ForgetDeadMeshes() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.mesh.expired()) {
      glDeleteBuffers(1, &it->second.vertexBuffer);
      glDeleteBuffers(1, &it->second.indexBuffer);
      glDeleteVertexArrays(1, &it->second.vertexArray);
      // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlWorldRenderer::DrawParticles(const FrameDescription& frame) {
  if (frame.particles.empty()) return;
  // The camera's right and up axes in the world, from the view matrix's rows.
  const Vector3 right(frame.view[0][0], frame.view[1][0], frame.view[2][0]);
  // glm indexes the column first, so a fixed second index walks along a row. In a view matrix
  // without scale those rows are the camera's axes in world space.
  const Vector3 up(frame.view[0][1], frame.view[1][1], frame.view[2][1]);
  particleVertices_.clear();
  for (const ParticleQuad& quad : frame.particles) {
    // The corners run from -1 to 1, so half the size gives a quad exactly size units wide.
    const float half = quad.size * 0.5f;
    auto corner = [&](float x, float y) {
      return ParticleVertex{quad.position + (right * x + up * y) * half, Vector2(x, y), quad.color};
    };
    // Two triangles sharing a diagonal, written out as six vertices because no index buffer is
    // used; 10 particles make 60 vertices.
    particleVertices_.insert(particleVertices_.end(),
                             {corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, -1), corner(1, 1), corner(-1, 1)});
  }
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Particles are hidden by meshes but not by each other; with depth writes on, a near one's faded
  // rim would cut holes in those behind it.
  glDepthMask(GL_FALSE);
  glUseProgram(particleProgram_->GetId());
  SetMatrix(*particleProgram_, "viewProjection", frame.projection * frame.view);
  glBindVertexArray(particleVertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleVertices_.size() * sizeof(ParticleVertex)),
               particleVertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices_.size()));
}

void GlWorldRenderer::DrawLines(const FrameDescription& frame) {
  if (frame.lines.empty()) return;
  lineVertices_.clear();
  // GL_LINES takes vertices in pairs, so each line adds exactly two, both in its colour.
  for (const LineDraw& line : frame.lines) lineVertices_.insert(lineVertices_.end(), {{line.from, line.color}, {line.to, line.color}});
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Set here as well because DrawParticles returns early, before its own call, when there are no
  // particles.
  glDepthMask(GL_FALSE);
  glUseProgram(lineProgram_->GetId());
  SetMatrix(*lineProgram_, "viewProjection", frame.projection * frame.view);
  glBindVertexArray(lineVertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineVertices_.size() * sizeof(LineVertex)), lineVertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lineVertices_.size()));
}

}  // namespace engine
