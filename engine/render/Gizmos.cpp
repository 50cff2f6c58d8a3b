/*
 * Appends debug shapes to a frame under construction. Solid spheres become ordinary mesh draws,
 * while wire shapes are broken into segments that all go through Line into the frame's line list.
 */
#include "engine/render/Gizmos.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/FrameDescription.h"
#include "engine/render/MeshLibrary.h"

namespace engine {
namespace {

constexpr int kCircleSegments = 32;

}  // namespace

void GizmoList::Sphere(const Vector3& center, float radius, const Color& color) {
  std::shared_ptr<Mesh> sphere = MeshLibrary::Of(world_).Load("sphere");
  if (!sphere) return;
  MeshDraw draw;
  draw.mesh = std::move(sphere);
  draw.model = glm::scale(glm::translate(Matrix4(1.0f), center), Vector3(radius * 2.0f));  // the primitive is 1 across
  // One colour per sub-mesh, as MeshDraw pairs them by index.
  draw.colors.assign(draw.mesh->GetSubMeshes().size(), color);
  draw.castShadows = false;
  draw.receiveShadows = false;
  frame_.meshes.push_back(std::move(draw));
}

void GizmoList::WireSphere(const Vector3& center, float radius, const Color& color) {
  auto point = [&](int axis, int step) {
    // Step 8 of 32 is a quarter turn, so a is about 0 and b is the radius. Step 32 comes back to
    // the start, which closes the circle.
    const float angle = 2.0f * 3.14159265f * static_cast<float>(step) / kCircleSegments;
    const float a = std::cos(angle) * radius, b = std::sin(angle) * radius;
    return center + (axis == 0 ? Vector3(0, a, b) : axis == 1 ? Vector3(a, 0, b) : Vector3(a, b, 0));
  };
  for (int axis = 0; axis < 3; ++axis) {
    for (int step = 0; step < kCircleSegments; ++step) Line(point(axis, step), point(axis, step + 1), color);
  }
}

void GizmoList::WireCube(const Vector3& center, const Vector3& size, const Color& color) {
  const Vector3 half = size * 0.5f;
  auto corner = [&](int bits) {
    return center + Vector3(bits & 1 ? half.x : -half.x, bits & 2 ? half.y : -half.y, bits & 4 ? half.z : -half.z);
  };
  // Each edge joins two corners that differ in one axis.
  for (int bits = 0; bits < 8; ++bits) {
    for (int axis = 1; axis < 8; axis <<= 1) {
      // Drawing only from the corner whose bit is clear gives each of the 12 edges once: bits 0
      // with axis 4 joins -z to +z at the low x, low y corner.
      if (!(bits & axis)) Line(corner(bits), corner(bits | axis), color);
    }
  }
}

void GizmoList::Line(const Vector3& from, const Vector3& to, const Color& color) {
  frame_.lines.push_back({from, to, color});
}

}  // namespace engine
