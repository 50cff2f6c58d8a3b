#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box in mesh space.
struct Bounds {
  Vector3 center{0.0f};
  Vector3 extents{0.0f};  // half the size

  Vector3 GetMin() const { return center - extents; }
  Vector3 GetMax() const { return center + extents; }
  bool operator==(const Bounds&) const = default;
};

// Up to four bones moving one vertex; weights sum to 1 on a skinned mesh.
struct BoneWeight {
  std::array<uint16_t, 4> bones{0, 0, 0, 0};
  std::array<float, 4> weights{1.0f, 0.0f, 0.0f, 0.0f};
  bool operator==(const BoneWeight&) const = default;
};

enum class MeshTopology { Triangles, Lines };

// A range of the index list drawn with one material of a renderer.
struct SubMesh {
  int32_t indexStart = 0;
  int32_t indexCount = 0;
  MeshTopology topology = MeshTopology::Triangles;
  bool operator==(const SubMesh&) const = default;
};

// Vertex data and index ranges, editable at run time. The vertex streams other than the
// positions are either empty or one entry per vertex. Every change gives the mesh a new
// GetVersion(), unique among all meshes of the process, so a back end that keeps its own copy
// knows when to take a new one (also when another mesh later lives at the same address).
class Mesh {
 public:
  Mesh() = default;
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);

  std::string name;

  const std::vector<Vector3>& GetVertices() const { return vertices_; }
  const std::vector<Vector3>& GetNormals() const { return normals_; }
  const std::vector<Vector4>& GetTangents() const { return tangents_; }  // w: handedness
  const std::vector<Vector2>& GetUv() const { return uv_; }
  const std::vector<Color>& GetColors() const { return colors_; }
  const std::vector<BoneWeight>& GetBoneWeights() const { return boneWeights_; }
  // Mesh space to each bone's space at the bind pose, one per bone of the renderer.
  const std::vector<Matrix4>& GetBindPoses() const { return bindPoses_; }
  const std::vector<uint32_t>& GetIndices() const { return indices_; }
  const std::vector<SubMesh>& GetSubMeshes() const { return subMeshes_; }
  const Bounds& GetBounds() const { return bounds_; }
  size_t GetVertexCount() const { return vertices_.size(); }
  uint64_t GetVersion() const { return version_; }

  void SetVertices(std::vector<Vector3> vertices);
  void SetVertex(size_t index, const Vector3& position);  // one vertex moved; index must exist
  void SetNormals(std::vector<Vector3> normals);
  void SetTangents(std::vector<Vector4> tangents);
  void SetUv(std::vector<Vector2> uv);
  void SetColors(std::vector<Color> colors);
  void SetColor(size_t index, const Color& color);
  void SetBoneWeights(std::vector<BoneWeight> boneWeights);
  void SetBindPoses(std::vector<Matrix4> bindPoses);
  // The index list and its ranges; no range means one triangle range over every index.
  void SetIndices(std::vector<uint32_t> indices, std::vector<SubMesh> subMeshes = {});
  void SetSubMeshes(std::vector<SubMesh> subMeshes);
  // The triangles of one sub-mesh; its index list is appended to the others.
  void AddSubMesh(const std::vector<uint32_t>& triangles);

  // Area-weighted normals per vertex from the triangles; vertices shared by triangles are smoothed.
  void RecalculateNormals();
  // Tangents along the first uv channel; without uv every tangent is (1, 0, 0, 1).
  void RecalculateTangents();
  void RecalculateBounds();

  // Throws std::invalid_argument naming what is wrong: a stream of another length than the
  // positions, an index past the last vertex, a range outside the index list.
  void Validate() const;

 private:
  void Changed();

  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector4> tangents_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<BoneWeight> boneWeights_;
  std::vector<Matrix4> bindPoses_;
  std::vector<uint32_t> indices_;
  std::vector<SubMesh> subMeshes_;
  Bounds bounds_;
  uint64_t version_ = NextVersion();

  static uint64_t NextVersion();
};

}  // namespace engine
