/*
 * Turns the first mesh of a glTF binary into an engine Mesh. The loader parses the bytes into a
 * model, AccessorReader unpacks its typed buffers with bounds checks, and AddPrimitive appends
 * each primitive to the shared Streams, which are then moved into the mesh. The change of
 * handedness touches four things that must stay in step: positions, normals, triangle winding and
 * bind poses. Problems found on the way are thrown as DataError with the display name in front.
 */
#include "engine/render/GltfMeshFile.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/data/DataError.h"
#include "engine/render/TinyGltf.h"

namespace engine {
namespace {

// glTF's axes to the engine's: x mirrored.
const Matrix4 kMirrorX = glm::scale(Matrix4(1.0f), Vector3(-1.0f, 1.0f, 1.0f));

// Unpacks accessors into plain arrays, whatever their component type and stride. It keeps
// references to the model and the name, so both must outlive it.
class AccessorReader {
 public:
  AccessorReader(const tinygltf::Model& model, const std::string& displayName) : model_(model), name_(displayName) {}

  // Every element as `components` floats; integer kinds are read as normalised when marked so.
  std::vector<float> Floats(int index, int components) const {
    const tinygltf::Accessor& accessor = Get(index, components);
    std::vector<float> out;
    out.reserve(accessor.count * static_cast<size_t>(components));
    ForEach(accessor, components, [&](const unsigned char* at) {
      for (int c = 0; c < components; ++c) out.push_back(Component(accessor, at, c));
    });
    return out;
  }

  // Every element as `components` whole numbers (indices, joints).
  std::vector<uint32_t> Uints(int index, int components) const {
    const tinygltf::Accessor& accessor = Get(index, components);
    // Indices and joints must be whole numbers; reading a float's bits as one would give a
    // meaningless index.
    if (accessor.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT) Fail("accessor " + std::to_string(index) + " holds floats, not indices");
    std::vector<uint32_t> out;
    out.reserve(accessor.count * static_cast<size_t>(components));
    ForEach(accessor, components, [&](const unsigned char* at) {
      for (int c = 0; c < components; ++c) out.push_back(RawUint(accessor, at, c));
    });
    return out;
  }

  // The -1 skips the component check in Get, since only the element count is wanted here.
  size_t Count(int index) const { return Get(index, -1).count; }
  int Components(int index) const { return tinygltf::GetNumComponentsInType(static_cast<uint32_t>(Get(index, -1).type)); }

  [[noreturn]] void Fail(const std::string& what) const { throw DataError(name_ + ": " + what); }

 private:
  // The one place where an accessor index is checked, negative ones included. A positive
  // `components` also demands that element width.
  const tinygltf::Accessor& Get(int index, int components) const {
    if (index < 0 || static_cast<size_t>(index) >= model_.accessors.size()) Fail("no accessor " + std::to_string(index));
    const tinygltf::Accessor& accessor = model_.accessors[static_cast<size_t>(index)];
    if (components > 0 && tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type)) != components) {
      Fail("accessor " + std::to_string(index) + " has " +
           std::to_string(tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type))) + " components, " +
           std::to_string(components) + " expected");
    }
    return accessor;
  }

  // Calls `visit` with the address of each element's first byte. The whole range is checked before
  // the first call, so visitors can read their components without checks of their own.
  template <class Visit>
  void ForEach(const tinygltf::Accessor& accessor, int components, Visit visit) const {
    if (accessor.bufferView < 0 || static_cast<size_t>(accessor.bufferView) >= model_.bufferViews.size()) {
      Fail("an accessor without data");
    }
    const tinygltf::BufferView& view = model_.bufferViews[static_cast<size_t>(accessor.bufferView)];
    if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= model_.buffers.size()) Fail("a view of no buffer");
    const std::vector<unsigned char>& data = model_.buffers[static_cast<size_t>(view.buffer)].data;
    int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(accessor.componentType));
    if (componentSize <= 0) Fail("an accessor of unknown component type");
    size_t elementSize = static_cast<size_t>(componentSize) * static_cast<size_t>(components);
    // A stride of 0 means the elements are tightly packed; a larger one steps over interleaved
    // data.
    size_t stride = view.byteStride ? view.byteStride : elementSize;
    size_t start = view.byteOffset + accessor.byteOffset;
    // With no elements, count - 1 would wrap around, so the range test is skipped and nothing is
    // visited.
    if (accessor.count > 0) {
      // The last element needs only its own bytes, not a full stride: three 12-byte elements at
      // stride 32 end 76 bytes after the start.
      size_t end = start + stride * (accessor.count - 1) + elementSize;
      if (end > view.byteOffset + view.byteLength || end > data.size()) Fail("an accessor reaching past its buffer");
    }
    for (size_t i = 0; i < accessor.count; ++i) visit(data.data() + start + stride * i);
  }

  static uint32_t RawUint(const tinygltf::Accessor& accessor, const unsigned char* at, int c) {
    switch (accessor.componentType) {
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return at[c];
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t v;
        // Copied bytewise because the address inside the buffer need not be aligned for the type.
        std::memcpy(&v, at + 2 * c, 2);
        return v;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
        uint32_t v;
        std::memcpy(&v, at + 4 * c, 4);
        return v;
      }
      default: return 0;
    }
  }

  static float Component(const tinygltf::Accessor& accessor, const unsigned char* at, int c) {
    switch (accessor.componentType) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float v;
        std::memcpy(&v, at + 4 * c, 4);
        return v;
      }
      // Normalised bytes map 0..255 to 0..1, so 51 reads as 0.2; unmarked ones keep their whole
      // value, 51.
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return accessor.normalized ? at[c] / 255.0f : at[c];
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        float v = static_cast<float>(RawUint(accessor, at, c));
        return accessor.normalized ? v / 65535.0f : v;
      }
      default: return static_cast<float>(RawUint(accessor, at, c));
    }
  }

  const tinygltf::Model& model_;
  const std::string& name_;
};

// Gives -1 for an attribute the primitive lacks, which callers test before reading.
int Attribute(const tinygltf::Primitive& primitive, const char* name) {
  auto it = primitive.attributes.find(name);
  return it == primitive.attributes.end() ? -1 : it->second;
}

// The vertex and index data of all primitives, joined end to end. The flags start true and are
// only ever cleared: one primitive without an attribute drops it for the whole mesh, because a
// stream must hold one value per vertex.
struct Streams {
  std::vector<Vector3> positions, normals;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::vector<BoneWeight> weights;
  std::vector<uint32_t> indices;
  std::vector<SubMesh> subMeshes;
  bool hasNormals = true, hasUv = true, hasColors = true, hasWeights = true;
};

// Appends one primitive's vertices and indices to the streams and records them as a sub-mesh, so
// sub-meshes keep the order of the file's primitives.
void AddPrimitive(const tinygltf::Primitive& primitive, const AccessorReader& reader, Streams& s) {
  if (primitive.mode != TINYGLTF_MODE_TRIANGLES) reader.Fail("only triangle primitives are drawn");
  int position = Attribute(primitive, "POSITION");
  if (position < 0) reader.Fail("a primitive without positions");
  // Taken before the positions are appended, as the primitive's own indices count from 0: after a
  // first primitive of 24 vertices, index 0 of the second becomes 24.
  const auto base = static_cast<uint32_t>(s.positions.size());
  const size_t count = reader.Count(position);
  std::vector<float> p = reader.Floats(position, 3);
  for (size_t i = 0; i < count; ++i) s.positions.emplace_back(-p[3 * i], p[3 * i + 1], p[3 * i + 2]);

  // An attribute whose count differs from the positions' is treated as absent, so the loops below
  // can index it by vertex.
  auto present = [&](const char* name) {
    int index = Attribute(primitive, name);
    return index >= 0 && reader.Count(index) == count ? index : -1;
  };
  if (int normal = present("NORMAL"); normal >= 0) {
    std::vector<float> n = reader.Floats(normal, 3);
    for (size_t i = 0; i < count; ++i) s.normals.emplace_back(-n[3 * i], n[3 * i + 1], n[3 * i + 2]);
  } else {
    s.hasNormals = false;
  }
  if (int uv = present("TEXCOORD_0"); uv >= 0) {
    std::vector<float> t = reader.Floats(uv, 2);
    for (size_t i = 0; i < count; ++i) s.uv.emplace_back(t[2 * i], t[2 * i + 1]);
  } else {
    s.hasUv = false;
  }
  if (int color = present("COLOR_0"); color >= 0) {
    int components = reader.Components(color);
    if (components != 3 && components != 4) reader.Fail("colours need 3 or 4 components");
    std::vector<float> c = reader.Floats(color, components);
    for (size_t i = 0; i < count; ++i) {
      const float* at = &c[static_cast<size_t>(components) * i];
      // Colours without an alpha component become opaque.
      s.colors.push_back({at[0], at[1], at[2], components == 4 ? at[3] : 1.0f});
    }
  } else {
    s.hasColors = false;
  }
  // Joints and weights mean nothing apart, so both must be there or neither is used.
  int joints = present("JOINTS_0"), weights = present("WEIGHTS_0");
  if (joints >= 0 && weights >= 0) {
    std::vector<uint32_t> j = reader.Uints(joints, 4);
    std::vector<float> w = reader.Floats(weights, 4);
    for (size_t i = 0; i < count; ++i) {
      BoneWeight weight;
      for (size_t k = 0; k < 4; ++k) {
        weight.bones[k] = static_cast<uint16_t>(j[4 * i + k]);
        weight.weights[k] = w[4 * i + k];
      }
      s.weights.push_back(weight);
    }
  } else {
    s.hasWeights = false;
  }

  std::vector<uint32_t> indices;
  if (primitive.indices >= 0) {
    indices = reader.Uints(primitive.indices, 1);
  } else {
    // A primitive without indices uses its vertices in order, three to a triangle.
    for (uint32_t i = 0; i < count; ++i) indices.push_back(i);
  }
  if (indices.size() % 3 != 0) reader.Fail("a triangle list whose length is not a multiple of 3");
  // The sub-mesh starts where the joined index list ends now, so this is read before the loop adds
  // to it.
  const auto start = static_cast<int32_t>(s.indices.size());
  for (size_t i = 0; i < indices.size(); i += 3) {
    for (size_t k : {size_t{0}, size_t{2}, size_t{1}}) {  // the mirror turns the winding around
      // Tested before `base` is added, so an index cannot reach into another primitive's vertices.
      // The order 0, 2, 1 stores the triangle 4, 5, 6 as 4, 6, 5.
      if (indices[i + k] >= count) reader.Fail("an index past its primitive's vertices");
      s.indices.push_back(base + indices[i + k]);
    }
  }
  s.subMeshes.push_back({start, static_cast<int32_t>(indices.size()), MeshTopology::Triangles});
}

// Takes the skin of the first node that shows this mesh with one. Without such a node the result
// is empty, and the mesh has no bind poses.
std::vector<Matrix4> BindPoses(const tinygltf::Model& model, const AccessorReader& reader, int meshIndex) {
  for (const tinygltf::Node& node : model.nodes) {
    if (node.mesh != meshIndex || node.skin < 0) continue;
    if (static_cast<size_t>(node.skin) >= model.skins.size()) reader.Fail("a node names no skin");
    const tinygltf::Skin& skin = model.skins[static_cast<size_t>(node.skin)];
    // Identity matrices stand when the skin gives none, as glTF defines.
    std::vector<Matrix4> poses(skin.joints.size(), Matrix4(1.0f));
    if (skin.inverseBindMatrices >= 0) {
      std::vector<float> m = reader.Floats(skin.inverseBindMatrices, 16);
      if (m.size() != 16 * poses.size()) reader.Fail("the skin's inverse bind matrices do not match its joints");
      // The mirror is its own inverse, so applying it on both sides takes a mirrored vertex back
      // to glTF's axes, applies the matrix there and mirrors the result. A translation of (2, 1,
      // 0) becomes (-2, 1, 0).
      for (size_t i = 0; i < poses.size(); ++i) poses[i] = kMirrorX * glm::make_mat4(&m[16 * i]) * kMirrorX;
    }
    return poses;
  }
  return {};
}

}  // namespace

// Reads the file whole and leaves the parsing to ReadFromMemory, so both entries give the same
// mesh and the same errors.
Mesh GltfMeshFile::Read(const std::filesystem::path& file, const std::string& displayName) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DataError(displayName + ": cannot be opened");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return ReadFromMemory(bytes.str(), displayName);
}

Mesh GltfMeshFile::ReadFromMemory(const std::string& bytes, const std::string& displayName) {
  tinygltf::TinyGLTF loader;
  tinygltf::Model model;
  std::string error, warning;
  if (!loader.LoadBinaryFromMemory(&model, &error, &warning, reinterpret_cast<const unsigned char*>(bytes.data()),
                                   static_cast<unsigned>(bytes.size()))) {
    throw DataError(displayName + ": not a glTF binary file: " + (error.empty() ? warning : error));
  }
  if (model.meshes.empty()) throw DataError(displayName + ": holds no mesh");
  AccessorReader reader(model, displayName);
  Streams s;
  for (const tinygltf::Primitive& primitive : model.meshes.front().primitives) AddPrimitive(primitive, reader, s);

  Mesh mesh;
  mesh.name = model.meshes.front().name;
  // Counted before the positions are moved out, which leaves that vector without its contents.
  const size_t count = s.positions.size();
  mesh.SetVertices(std::move(s.positions));
  if (s.hasUv) mesh.SetUv(std::move(s.uv));
  if (s.hasColors) mesh.SetColors(std::move(s.colors));
  if (s.hasWeights) mesh.SetBoneWeights(std::move(s.weights));
  // Mesh 0 is the one whose primitives were read above.
  mesh.SetBindPoses(BindPoses(model, reader, 0));
  mesh.SetIndices(std::move(s.indices), std::move(s.subMeshes));
  // The file's normals are used only when they cover every vertex. Otherwise they are computed
  // from the triangles, which is why vertices and indices are set first.
  if (s.hasNormals && s.normals.size() == count) {
    mesh.SetNormals(std::move(s.normals));
  } else {
    mesh.RecalculateNormals();
  }
  mesh.RecalculateBounds();
  // Validate throws invalid_argument, turned here into the DataError callers are promised. It
  // catches, for instance, a vertex naming a joint past the end of the skin.
  try {
    mesh.Validate();
  } catch (const std::invalid_argument& invalid) {
    throw DataError(displayName + ": " + invalid.what());
  }
  return mesh;
}

}  // namespace engine
