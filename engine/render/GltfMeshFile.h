#pragma once
#include <filesystem>
#include <string>

#include "engine/render/Mesh.h"

namespace engine {

// Reads the first mesh of a glTF 2.0 binary file (.glb) and the skin of the node that shows it.
// Every primitive becomes a sub-mesh; positions, normals, the first uv and colour channels,
// joints and weights are taken; the inverse bind matrices become the bind poses, one per joint
// in the skin's order. glTF's right-handed axes (+x left of an asset facing +z) are mirrored
// into the engine's left-handed ones.
class GltfMeshFile {
 public:
  // Throws DataError naming `displayName` and what is wrong.
  static Mesh Read(const std::filesystem::path& file, const std::string& displayName);
  static Mesh ReadFromMemory(const std::string& bytes, const std::string& displayName);
};

}  // namespace engine
