// Builds the road kit's straight road pieces as glTF binary files under <assets>/Models/RoadKit:
// a lane's surface slab and its kerb, both 10 units long from z = 0 and cut into many rows, so
// that bending them along a course's curve looks smooth. Run again to remake them; the files
// are the same byte for byte.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace {

constexpr float kPieceLength = 10.0f;
constexpr int kRows = 40;  // along z

struct PieceMesh {
  std::vector<engine::Vector3> positions;
  std::vector<engine::Vector3> normals;
  std::vector<engine::Vector2> uv;
  std::vector<uint32_t> indices;  // engine winding: a, b, c with cross(b - a, c - a) outward
};

// Sweeps a cross-section along z. Each edge (x, y) -> (x', y') of the profile becomes a strip
// facing `outward`; edges keep their own vertices, so corners stay sharp.
struct ProfileEdge {
  engine::Vector2 from;
  engine::Vector2 to;
  engine::Vector3 outward;
};

PieceMesh Sweep(const std::vector<ProfileEdge>& profile) {
  PieceMesh mesh;
  for (const ProfileEdge& edge : profile) {
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    for (int row = 0; row <= kRows; ++row) {
      const float z = kPieceLength * static_cast<float>(row) / kRows;
      const float v = static_cast<float>(row) / kRows;
      for (const engine::Vector2& point : {edge.from, edge.to}) {
        mesh.positions.emplace_back(point.x, point.y, z);
        mesh.normals.push_back(edge.outward);
      }
      mesh.uv.emplace_back(0.0f, v);
      mesh.uv.emplace_back(1.0f, v);
    }
    for (uint32_t row = 0; row < kRows; ++row) {
      const uint32_t a = first + 2 * row;  // from, this row
      const uint32_t b = a + 2;            // from, next row
      const uint32_t c = a + 3;            // to, next row
      const uint32_t d = a + 1;            // to, this row
      const engine::Vector3 normal = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
      if (glm::dot(normal, edge.outward) >= 0.0f) {
        mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
      } else {
        mesh.indices.insert(mesh.indices.end(), {a, c, b, a, d, c});
      }
    }
  }
  return mesh;
}

// One lane's surface, 2 wide and 0.2 thick, with its sides.
PieceMesh Surface() {
  return Sweep({{{-1.0f, 0.0f}, {1.0f, 0.0f}, {0, 1, 0}},
                {{1.0f, 0.0f}, {1.0f, -0.2f}, {1, 0, 0}},
                {{-1.0f, -0.2f}, {-1.0f, 0.0f}, {-1, 0, 0}}});
}

// A low kerb along the lane's right edge; a copy mirrored in x is the left one.
PieceMesh Kerb() {
  constexpr float inner = 0.8f, outer = 1.0f, top = 0.15f;
  return Sweep({{{inner, top}, {outer, top}, {0, 1, 0}},
                {{outer, top}, {outer, 0.0f}, {1, 0, 0}},
                {{inner, 0.0f}, {inner, top}, {-1, 0, 0}}});
}

void Append(std::vector<uint8_t>& buffer, const void* data, size_t bytes) {
  const auto* begin = static_cast<const uint8_t*>(data);
  buffer.insert(buffer.end(), begin, begin + bytes);
}

void AppendU32(std::vector<uint8_t>& out, uint32_t value) { Append(out, &value, sizeof value); }

// glTF is right-handed: x is mirrored on the way out, which also turns the winding around.
std::vector<uint8_t> ToGlb(const PieceMesh& mesh, const std::string& name) {
  std::vector<uint8_t> bin;
  engine::Vector3 low(1e9f), high(-1e9f);
  for (engine::Vector3 p : mesh.positions) {
    p.x = -p.x;
    low = glm::min(low, p);
    high = glm::max(high, p);
    Append(bin, &p, sizeof p);
  }
  const size_t normalsAt = bin.size();
  for (engine::Vector3 n : mesh.normals) {
    n.x = -n.x;
    Append(bin, &n, sizeof n);
  }
  const size_t uvAt = bin.size();
  for (const engine::Vector2& t : mesh.uv) Append(bin, &t, sizeof t);
  const size_t indicesAt = bin.size();
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    for (size_t k : {size_t{0}, size_t{2}, size_t{1}}) AppendU32(bin, mesh.indices[i + k]);
  }
  const size_t count = mesh.positions.size();
  using nlohmann::ordered_json;
  auto view = [](size_t offset, size_t length) {
    return ordered_json{{"buffer", 0}, {"byteOffset", offset}, {"byteLength", length}};
  };
  ordered_json gltf = {
      {"asset", {{"version", "2.0"}, {"generator", "GenerateRoadMeshes"}}},
      {"scene", 0},
      {"scenes", {{{"nodes", {0}}}}},
      {"nodes", {{{"name", name}, {"mesh", 0}}}},
      {"meshes",
       {{{"name", name},
         {"primitives",
          {{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}, {"TEXCOORD_0", 2}}}, {"indices", 3}, {"mode", 4}}}}}}},
      {"accessors",
       {{{"bufferView", 0}, {"componentType", 5126}, {"count", count}, {"type", "VEC3"},
         {"min", {low.x, low.y, low.z}}, {"max", {high.x, high.y, high.z}}},
        {{"bufferView", 1}, {"componentType", 5126}, {"count", count}, {"type", "VEC3"}},
        {{"bufferView", 2}, {"componentType", 5126}, {"count", count}, {"type", "VEC2"}},
        {{"bufferView", 3}, {"componentType", 5125}, {"count", mesh.indices.size()}, {"type", "SCALAR"}}}},
      {"bufferViews",
       {view(0, normalsAt), view(normalsAt, uvAt - normalsAt), view(uvAt, indicesAt - uvAt),
        view(indicesAt, bin.size() - indicesAt)}},
      {"buffers", {{{"byteLength", bin.size()}}}},
  };
  std::string json = gltf.dump();
  while (json.size() % 4 != 0) json.push_back(' ');
  while (bin.size() % 4 != 0) bin.push_back(0);

  std::vector<uint8_t> glb;
  AppendU32(glb, 0x46546C67);  // "glTF"
  AppendU32(glb, 2);
  AppendU32(glb, static_cast<uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
  AppendU32(glb, static_cast<uint32_t>(json.size()));
  AppendU32(glb, 0x4E4F534A);  // "JSON"
  Append(glb, json.data(), json.size());
  AppendU32(glb, static_cast<uint32_t>(bin.size()));
  AppendU32(glb, 0x004E4942);  // "BIN"
  Append(glb, bin.data(), bin.size());
  return glb;
}

bool Write(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path folder =
      argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(RIVO_ASSETS_DIR) / "Models" / "RoadKit";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const struct {
    const char* name;
    PieceMesh mesh;
  } pieces[] = {{"RoadSurface", Surface()}, {"RoadKerb", Kerb()}};
  for (const auto& piece : pieces) {
    const std::filesystem::path file = folder / (std::string(piece.name) + ".glb");
    if (!Write(file, ToGlb(piece.mesh, piece.name))) {
      std::cerr << "GenerateRoadMeshes: cannot write " << file.string() << "\n";
      return 1;
    }
    std::cout << file.string() << "\n";
  }
  return 0;
}
