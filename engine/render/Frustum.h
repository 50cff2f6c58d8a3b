#pragma once
#include <array>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

// The volume a view-projection matrix sees, as six planes facing in. The tests are
// conservative: a box near a corner may be called in when it is just outside, never the other
// way round.
class Frustum {
 public:
  // From an OpenGL-style clip transform (-w..w on every axis), e.g. CameraMatrix::ViewProjection.
  explicit Frustum(const Matrix4& viewProjection);

  bool Intersects(const Bounds& box) const;
  // Whether the box meets it anywhere along a straight move by `offset` (the hull of the box
  // and the moved box): what a shadow thrown that way can reach.
  bool IntersectsSwept(const Bounds& box, const Vector3& offset) const;

 private:
  std::array<Vector4, 6> planes_;  // xyz normal, w distance: inside where dot(n, p) + w >= 0
};

}  // namespace engine
