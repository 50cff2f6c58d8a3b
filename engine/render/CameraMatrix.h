#pragma once
#include "engine/core/Math.h"

namespace engine {

class Camera;

// The clip-space transform a renderer draws a camera's view with. It agrees with
// Camera::WorldToScreenPoint: clip x, y over w, mapped to 0..width and 0..height, are the same
// pixels. Depth runs from the near plane (-1) to the far plane (+1), OpenGL style.
class CameraMatrix {
 public:
  static Matrix4 View(const Camera& camera);
  static Matrix4 Projection(const Camera& camera);
  static Matrix4 ViewProjection(const Camera& camera) { return Projection(camera) * View(camera); }
};

}  // namespace engine
