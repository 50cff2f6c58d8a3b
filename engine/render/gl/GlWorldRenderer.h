#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/FrameDescription.h"

namespace engine {

class GlProgram;

// Draws the world part of a frame description with OpenGL 3.3 core / OpenGL ES 3.0: a shadow
// map from the sun, then every mesh (skinned on the GPU, tinted by its sub-mesh colour and its
// vertex colours, lit, shadowed with soft edges where it receives shadows), then the particles
// as camera-facing quads, then the lines of debug shapes. Needs a current GL context for its whole life.
class GlWorldRenderer {
 public:
  static constexpr int kMaxBones = 32;  // of one skinned mesh; more are drawn rigid
  static constexpr int kShadowMapSize = 2048;

  GlWorldRenderer();
  ~GlWorldRenderer();
  GlWorldRenderer(const GlWorldRenderer&) = delete;
  GlWorldRenderer& operator=(const GlWorldRenderer&) = delete;

  // Into the current framebuffer, whose size is given; leaves depth testing off for the UI.
  void Draw(const FrameDescription& frame, int drawableWidth, int drawableHeight);

 private:
  struct GpuMesh {
    std::weak_ptr<const Mesh> mesh;
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    uint64_t version = 0;
  };
  struct ParticleVertex {
    Vector3 position;
    Vector2 corner;
    Color color;
  };

  void DrawShadowMap(const FrameDescription& frame, const Matrix4& lightViewProjection);
  void DrawMeshes(const FrameDescription& frame, const Matrix4& lightViewProjection);
  void DrawParticles(const FrameDescription& frame);
  void DrawLines(const FrameDescription& frame);
  void DrawMesh(const GlProgram& program, const MeshDraw& draw, bool withColors);
  GpuMesh& Upload(const std::shared_ptr<const Mesh>& mesh);
  void ForgetDeadMeshes();

  std::unique_ptr<GlProgram> meshProgram_;
  std::unique_ptr<GlProgram> shadowProgram_;
  std::unique_ptr<GlProgram> particleProgram_;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  unsigned shadowFramebuffer_ = 0;
  unsigned shadowTexture_ = 0;
  unsigned particleVertexArray_ = 0;
  unsigned particleBuffer_ = 0;
  std::vector<ParticleVertex> particleVertices_;
  struct LineVertex {
    Vector3 position;
    Color color;
  };
  std::unique_ptr<GlProgram> lineProgram_;
  unsigned lineVertexArray_ = 0;
  unsigned lineBuffer_ = 0;
  std::vector<LineVertex> lineVertices_;
};

}  // namespace engine
