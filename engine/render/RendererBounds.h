#pragma once
#include <optional>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

class Renderer;
class Transform;
class World;

// World-space boxes around what renderers draw, for deciding what a camera sees.
class RendererBounds {
 public:
  // A skinned mesh's box is its bind pose grown by this share of its largest half-size on every
  // side, so a limb swinging out of the bind pose stays in.
  static constexpr float kSkinMargin = 0.5f;

  // The box of the renderer's mesh where it stands now (a skinned one placed by its root bone,
  // or by its object without one); none when it has no mesh to draw. Meshes load on first sight.
  static std::optional<Bounds> Of(Renderer& renderer, World& world);
  // The transform whose world matrix most likely places the box (without looking at the mesh),
  // and a way to ask the caches ahead for what Of reads of the renderer, so that a walk over
  // many renderers can overlap their misses.
  static const Transform& LikelyPlacedBy(const Renderer& renderer);
  static void Prefetch(const Renderer& renderer);
  // The axis-aligned box around `box` carried by `transform`.
  static Bounds Transformed(const Bounds& box, const Matrix4& transform);
};

}  // namespace engine
