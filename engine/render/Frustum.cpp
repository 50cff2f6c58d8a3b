#include "engine/render/Frustum.h"

namespace engine {
namespace {

Vector4 Row(const Matrix4& m, int row) { return {m[0][row], m[1][row], m[2][row], m[3][row]}; }

// How far the box's farthest corner along the plane's normal lies on its inner side.
float Reach(const Vector4& plane, const Bounds& box) {
  const Vector3 normal(plane);
  return glm::dot(normal, box.center) + plane.w + glm::dot(glm::abs(normal), box.extents);
}

}  // namespace

Frustum::Frustum(const Matrix4& viewProjection) {
  const Vector4 w = Row(viewProjection, 3);
  for (int axis = 0; axis < 3; ++axis) {
    const Vector4 row = Row(viewProjection, axis);
    planes_[static_cast<size_t>(2 * axis)] = w + row;
    planes_[static_cast<size_t>(2 * axis + 1)] = w - row;
  }
}

bool Frustum::Intersects(const Bounds& box) const {
  for (const Vector4& plane : planes_) {
    if (Reach(plane, box) < 0.0f) return false;
  }
  return true;
}

bool Frustum::IntersectsSwept(const Bounds& box, const Vector3& offset) const {
  for (const Vector4& plane : planes_) {
    const float reach = Reach(plane, box);
    // The hull is outside a plane only when both of its ends are.
    if (reach < 0.0f && reach + glm::dot(Vector3(plane), offset) < 0.0f) return false;
  }
  return true;
}

}  // namespace engine
