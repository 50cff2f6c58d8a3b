#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

// One mesh drawn: sub-mesh i in colours[i]; with a bone palette (bone world transform times
// bind pose, per bone) the vertices are skinned, without it they move with `model`.
struct MeshDraw {
  std::shared_ptr<const Mesh> mesh;
  Matrix4 model{1.0f};
  std::vector<Color> colors;
  std::vector<Matrix4> bones;
  bool castShadows = true;
  bool receiveShadows = true;
  bool inView = true;  // false: outside the camera's view, drawn only into the shadow map
};

// A camera-facing square.
struct ParticleQuad {
  Vector3 position{0.0f};
  float size = 1.0f;  // world units across
  Color color;
};

// A straight line seen over the meshes it crosses: debug shapes.
struct LineDraw {
  Vector3 from{0.0f};
  Vector3 to{0.0f};
  Color color;
};

// Text standing in the world, laid out: in the xy plane of `model`, read from its -z side,
// each line from its pen (the start of its baseline) in glyphs of `glyphSize` world units.
struct WorldTextLine {
  std::u32string glyphs;
  Vector2 pen{0.0f};
};

struct WorldTextDraw {
  Matrix4 model{1.0f};
  std::vector<WorldTextLine> lines;
  float glyphSize = 1.0f;  // the font's pixel size, in world units
  Color color;
};

// The sun: one directional light, and the box of the world its shadow map covers.
struct DirectionalLight {
  Vector3 towardLight = Normalized(Vector3(-0.3f, 1.0f, -0.5f));
  Color color{1.0f, 0.98f, 0.92f, 1.0f};
  float ambient = 0.42f;
  Vector3 shadowCenter{0.0f};
  float shadowRadius = 30.0f;  // world units around the centre that cast and receive shadows
};

// Everything a back end draws of the world in one frame, with no reference into the scene.
struct FrameDescription {
  bool hasCamera = false;
  Matrix4 view{1.0f};
  Matrix4 projection{1.0f};
  Vector3 cameraPosition{0.0f};
  Color clearColor{0.55f, 0.75f, 0.92f, 1.0f};
  DirectionalLight light;
  std::vector<MeshDraw> meshes;
  std::vector<ParticleQuad> particles;
  std::vector<WorldTextDraw> texts;
  std::vector<LineDraw> lines;
};

}  // namespace engine
