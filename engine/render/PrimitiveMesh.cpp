/*
 * Generates the built-in shapes as plain triangle lists and turns them into meshes. Build picks a
 * shape function by name; the shape functions emit three MeshVertex entries per triangle, mostly
 * through AddQuad, and FromTriangles splits that list into the streams of a Mesh. Vertices are
 * repeated rather than shared, which lets one position carry a different normal on each face that
 * meets there.
 */
#include "engine/render/PrimitiveMesh.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

struct MeshVertex {
  Vector3 position{0.0f};
  Vector3 normal{0.0f, 1.0f, 0.0f};
};

constexpr int kSegments = 24;  // around the y axis
// Must stay even: StretchedSphere cuts at ring kRings / 2, which lies on the equator only then
// (ring 6 of 12 is at 90 degrees).
constexpr int kRings = 12;     // pole to pole of a sphere

// The corners must go around the outline in order, because the quad is split along the diagonal
// from a to c.
void AddQuad(std::vector<MeshVertex>& out, MeshVertex a, MeshVertex b, MeshVertex c, MeshVertex d) {
  out.insert(out.end(), {a, b, c, a, c, d});
}

std::vector<MeshVertex> Box() {
  std::vector<MeshVertex> out;
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      Vector3 normal(0.0f);
      normal[axis] = sign;
      Vector3 u(0.0f), v(0.0f);
      // The modulo picks the two axes lying in the face: for axis 1 (y), u runs along z and v
      // along x.
      u[(axis + 1) % 3] = 0.5f;
      v[(axis + 2) % 3] = 0.5f;
      Vector3 centre = normal * 0.5f;
      AddQuad(out, {centre - u - v, normal}, {centre + u - v, normal}, {centre + u + v, normal}, {centre - u + v, normal});
    }
  }
  return out;
}

std::vector<MeshVertex> Plane() {
  Vector3 up(0.0f, 1.0f, 0.0f);
  std::vector<MeshVertex> out;
  AddQuad(out, {{-0.5f, 0.0f, -0.5f}, up}, {{-0.5f, 0.0f, 0.5f}, up}, {{0.5f, 0.0f, 0.5f}, up}, {{0.5f, 0.0f, -0.5f}, up});
  return out;
}

Vector3 Around(float angle) { return {std::cos(angle), 0.0f, std::sin(angle)}; }

// A sphere of `radius` cut at its equator, the halves `halfGap` above and below the centre:
// a capsule when the gap is open, a plain sphere when it is 0.
std::vector<MeshVertex> StretchedSphere(float radius, float halfGap) {
  std::vector<MeshVertex> out;
  auto point = [&](int ring, int segment, bool upper) {
    // Runs from 0 at the top pole to pi at the bottom one.
    float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / kRings;
    float azimuth = 2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / kSegments;
    Vector3 normal = Around(azimuth) * std::sin(polar);
    normal.y = std::cos(polar);
    Vector3 position = normal * radius;
    // Only the position is shifted, so the normals stay those of a sphere. With radius 0.5 and
    // halfGap 0.5 the poles land at y = 1 and y = -1.
    position.y += upper ? halfGap : -halfGap;
    return MeshVertex{position, normal};
  };
  for (int ring = 0; ring < kRings; ++ring) {
    bool upper = ring < kRings / 2;
    for (int segment = 0; segment < kSegments; ++segment) {
      // Both rings of a quad use the same half, so ring 5 ends on the equator at +halfGap while
      // ring 6 starts there at -halfGap. In ring 0 the first two corners meet at the pole, leaving
      // one triangle without area.
      AddQuad(out, point(ring, segment, upper), point(ring, segment + 1, upper), point(ring + 1, segment + 1, upper),
              point(ring + 1, segment, upper));
      if (ring == kRings / 2 && halfGap > 0.0f) {
        // The straight side between the two halves.
        AddQuad(out, point(ring, segment, true), point(ring, segment + 1, true), point(ring, segment + 1, false),
                point(ring, segment, false));
      }
    }
  }
  return out;
}

std::vector<MeshVertex> Cylinder() {
  std::vector<MeshVertex> out;
  const Vector3 up(0.0f, 1.0f, 0.0f);
  for (int segment = 0; segment < kSegments; ++segment) {
    float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / kSegments;
    float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(segment + 1) / kSegments;
    Vector3 r0 = Around(a0) * 0.5f, r1 = Around(a1) * 0.5f;
    AddQuad(out, {r0 + up, Around(a0)}, {r1 + up, Around(a1)}, {r1 - up, Around(a1)}, {r0 - up, Around(a0)});
    // The caps repeat the rim positions with a vertical normal, which keeps the edge to the side
    // sharp. Since up has length 1, it serves as both the cap's centre and its normal.
    out.insert(out.end(), {{up, up}, {r1 + up, up}, {r0 + up, up}});
    out.insert(out.end(), {{-up, -up}, {r0 - up, -up}, {r1 - up, -up}});
  }
  return out;
}

std::shared_ptr<Mesh> FromTriangles(std::string_view name, const std::vector<MeshVertex>& triangles) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = name;
  std::vector<Vector3> positions, normals;
  std::vector<uint32_t> indices;
  for (const MeshVertex& vertex : triangles) {
    // Indices simply count up, one per vertex; a box has 6 faces of 6 vertices, so 0 to 35.
    indices.push_back(static_cast<uint32_t>(positions.size()));
    positions.push_back(vertex.position);
    normals.push_back(vertex.normal);
  }
  mesh->SetVertices(std::move(positions));
  mesh->SetNormals(std::move(normals));
  mesh->SetIndices(std::move(indices));
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace

// Names must match exactly, including case; null tells MeshLibrary to look for a file instead.
std::shared_ptr<Mesh> PrimitiveMesh::Build(std::string_view name) {
  if (name == "box" || name == "cube") return FromTriangles(name, Box());
  if (name == "plane") return FromTriangles(name, Plane());
  if (name == "sphere") return FromTriangles(name, StretchedSphere(0.5f, 0.0f));
  if (name == "capsule") return FromTriangles(name, StretchedSphere(0.5f, 0.5f));
  if (name == "cylinder") return FromTriangles(name, Cylinder());
  return nullptr;
}

}  // namespace engine
