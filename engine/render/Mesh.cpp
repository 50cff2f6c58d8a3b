/*
 * Holds a mesh's vertex streams, indices and sub-mesh ranges, and derives normals, tangents and
 * bounds from them. Every method that alters this data ends in Changed, which gives the mesh a
 * fresh version number. Setters neither check the streams against each other nor refresh derived
 * data, so after new vertices or indices the caller runs the Recalculate methods it needs, normals
 * before tangents. Validate then checks that the parts fit together.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// An empty stream counts as absent and passes; any other must hold exactly one value per vertex.
template <class T>
void CheckStream(const char* stream, const std::vector<T>& values, size_t vertexCount) {
  if (!values.empty() && values.size() != vertexCount) {
    throw std::invalid_argument(std::string("mesh ") + stream + ": " + std::to_string(values.size()) + " for " +
                                std::to_string(vertexCount) + " vertices");
  }
}

}  // namespace

// One atomic counter serves all meshes and threads, so no two calls return the same number. The
// first is 1.
uint64_t Mesh::NextVersion() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

void Mesh::Changed() { version_ = NextVersion(); }

// Copies the content but not version_, so the copy does not take over the source's number. A new
// data field has to be added here and in the assignment below.
Mesh::Mesh(const Mesh& other)
    : name(other.name),
      vertices_(other.vertices_),
      normals_(other.normals_),
      tangents_(other.tangents_),
      uv_(other.uv_),
      colors_(other.colors_),
      boneWeights_(other.boneWeights_),
      bindPoses_(other.bindPoses_),
      indices_(other.indices_),
      subMeshes_(other.subMeshes_),
      bounds_(other.bounds_) {}

// Self-assignment returns early and keeps the version, as nothing changes.
Mesh& Mesh::operator=(const Mesh& other) {
  if (this == &other) return *this;
  name = other.name;
  vertices_ = other.vertices_;
  normals_ = other.normals_;
  tangents_ = other.tangents_;
  uv_ = other.uv_;
  colors_ = other.colors_;
  boneWeights_ = other.boneWeights_;
  bindPoses_ = other.bindPoses_;
  indices_ = other.indices_;
  subMeshes_ = other.subMeshes_;
  bounds_ = other.bounds_;
  Changed();
  return *this;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  Changed();
}

void Mesh::SetVertex(size_t index, const Vector3& position) {
  // An index out of range throws here, before the version moves.
  vertices_.at(index) = position;
  Changed();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
  normals_ = std::move(normals);
  Changed();
}

void Mesh::SetTangents(std::vector<Vector4> tangents) {
  tangents_ = std::move(tangents);
  Changed();
}

void Mesh::SetUv(std::vector<Vector2> uv) {
  uv_ = std::move(uv);
  Changed();
}

void Mesh::SetColors(std::vector<Color> colors) {
  colors_ = std::move(colors);
  Changed();
}

void Mesh::SetColor(size_t index, const Color& color) {
  colors_.at(index) = color;
  Changed();
}

void Mesh::SetBoneWeights(std::vector<BoneWeight> boneWeights) {
  boneWeights_ = std::move(boneWeights);
  Changed();
}

void Mesh::SetBindPoses(std::vector<Matrix4> bindPoses) {
  bindPoses_ = std::move(bindPoses);
  Changed();
}

void Mesh::SetIndices(std::vector<uint32_t> indices, std::vector<SubMesh> subMeshes) {
  indices_ = std::move(indices);
  // An empty list stands for one triangle range over everything: 6 indices give the range 0, 6.
  // The size is read from indices_, as the parameter has already been moved from.
  if (subMeshes.empty()) subMeshes.push_back({0, static_cast<int32_t>(indices_.size()), MeshTopology::Triangles});
  subMeshes_ = std::move(subMeshes);
  Changed();
}

void Mesh::SetSubMeshes(std::vector<SubMesh> subMeshes) {
  subMeshes_ = std::move(subMeshes);
  Changed();
}

void Mesh::AddSubMesh(const std::vector<uint32_t>& triangles) {
  // The range is recorded before the indices are appended, so its start is the old end: 3 new
  // indices after 6 give the range 6, 3. The values are used as they are, without a vertex offset.
  subMeshes_.push_back({static_cast<int32_t>(indices_.size()), static_cast<int32_t>(triangles.size()), MeshTopology::Triangles});
  indices_.insert(indices_.end(), triangles.begin(), triangles.end());
  Changed();
}

// Sums the face normals at each vertex and normalises the sum. Triangles that share a vertex index
// are smoothed together; vertices duplicated along an edge keep separate normals.
void Mesh::RecalculateNormals() {
  std::vector<Vector3> normals(vertices_.size(), Vector3(0.0f));
  for (const SubMesh& range : subMeshes_) {
    if (range.topology != MeshTopology::Triangles) continue;
    // An incomplete triangle at the end is ignored: a count of 7 gives the triangles at 0 and 3
    // only.
    for (int32_t i = range.indexStart; i + 2 < range.indexStart + range.indexCount; i += 3) {
      uint32_t a = indices_.at(i), b = indices_.at(i + 1), c = indices_.at(i + 2);
      if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
      // The cross product's length is twice the triangle's area: larger faces weigh more.
      Vector3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
      normals[a] += face;
      normals[b] += face;
      normals[c] += face;
    }
  }
  for (Vector3& normal : normals) normal = Normalized(normal);
  normals_ = std::move(normals);
  Changed();
}

// Finds, per vertex, the direction in which u grows across the surface, with the side of v in w.
// It uses the current normals, or straight up where there are none. Without a uv for each vertex,
// all tangents keep the default (1, 0, 0, 1).
void Mesh::RecalculateTangents() {
  std::vector<Vector4> tangents(vertices_.size(), Vector4(1.0f, 0.0f, 0.0f, 1.0f));
  if (uv_.size() == vertices_.size()) {
    std::vector<Vector3> along(vertices_.size(), Vector3(0.0f)), across(vertices_.size(), Vector3(0.0f));
    for (const SubMesh& range : subMeshes_) {
      if (range.topology != MeshTopology::Triangles) continue;
      for (int32_t i = range.indexStart; i + 2 < range.indexStart + range.indexCount; i += 3) {
        uint32_t a = indices_.at(i), b = indices_.at(i + 1), c = indices_.at(i + 2);
        if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
        Vector3 e1 = vertices_[b] - vertices_[a], e2 = vertices_[c] - vertices_[a];
        Vector2 d1 = uv_[b] - uv_[a], d2 = uv_[c] - uv_[a];
        float determinant = d1.x * d2.y - d2.x * d1.y;
        // A triangle with no area in uv space has no defined direction, and dividing by its
        // determinant would blow up.
        if (std::abs(determinant) < 1e-12f) continue;
        float r = 1.0f / determinant;
        // Solves e1 = s * d1.x + t * d1.y, and the same for e2, so s and t are the steps in space
        // per unit of u and v. With d1 (2, 0) and d2 (0, 1), s is half of e1 and t is e2.
        Vector3 s = (e1 * d2.y - e2 * d1.y) * r;
        Vector3 t = (e2 * d1.x - e1 * d2.x) * r;
        for (uint32_t v : {a, b, c}) {
          along[v] += s;
          across[v] += t;
        }
      }
    }
    for (size_t v = 0; v < vertices_.size(); ++v) {
      Vector3 normal = v < normals_.size() ? normals_[v] : Vector3(0.0f, 1.0f, 0.0f);
      // Removes the part along the normal so the tangent lies in the surface: normal (0, 1, 0) and
      // sum (3, 4, 0) leave (3, 0, 0), normalised to (1, 0, 0).
      Vector3 tangent = Normalized(along[v] - normal * glm::dot(normal, along[v]));
      if (tangent == Vector3(0.0f)) continue;
      // A sign of -1 marks mirrored uv, where the cross product of normal and tangent points
      // against growing v.
      float handedness = glm::dot(glm::cross(normal, tangent), across[v]) < 0.0f ? -1.0f : 1.0f;
      tangents[v] = Vector4(tangent, handedness);
    }
  }
  tangents_ = std::move(tangents);
  Changed();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
  } else {
    // Starts from a real vertex rather than zero, so the box does not stretch to the origin.
    // Extents are half sizes: x from -1 to 3 gives centre 1 and extent 2.
    Vector3 low = vertices_.front(), high = vertices_.front();
    for (const Vector3& v : vertices_) {
      low = glm::min(low, v);
      high = glm::max(high, v);
    }
    bounds_ = {(low + high) * 0.5f, (high - low) * 0.5f};
  }
  Changed();
}

// Throws invalid_argument at the first mismatch found and changes nothing.
void Mesh::Validate() const {
  const size_t count = vertices_.size();
  CheckStream("normals", normals_, count);
  CheckStream("tangents", tangents_, count);
  CheckStream("uv", uv_, count);
  CheckStream("colors", colors_, count);
  CheckStream("bone weights", boneWeights_, count);
  for (size_t i = 0; i < indices_.size(); ++i) {
    if (indices_[i] >= count) {
      throw std::invalid_argument("mesh index " + std::to_string(i) + " is " + std::to_string(indices_[i]) + ", past the " +
                                  std::to_string(count) + " vertices");
    }
  }
  for (size_t n = 0; n < subMeshes_.size(); ++n) {
    const SubMesh& range = subMeshes_[n];
    // Negative values are ruled out first, since the casts to size_t would turn them into huge
    // numbers.
    if (range.indexStart < 0 || range.indexCount < 0 ||
        static_cast<size_t>(range.indexStart) + static_cast<size_t>(range.indexCount) > indices_.size()) {
      throw std::invalid_argument("mesh sub-mesh " + std::to_string(n) + " reaches past the " +
                                  std::to_string(indices_.size()) + " indices");
    }
  }
  for (size_t v = 0; v < boneWeights_.size(); ++v) {
    for (uint16_t bone : boneWeights_[v].bones) {
      // Bone numbers are checked only when there are bind poses to count against.
      if (!bindPoses_.empty() && bone >= bindPoses_.size()) {
        throw std::invalid_argument("mesh vertex " + std::to_string(v) + " names bone " + std::to_string(bone) + " of " +
                                    std::to_string(bindPoses_.size()));
      }
    }
  }
}

}  // namespace engine
