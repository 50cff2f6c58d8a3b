/*
 * Maps a mesh path to one shared Mesh, asking PrimitiveMesh first and reading a .glb only when
 * that returns null, so a file named like a primitive is never reached.
 */
#include "engine/render/MeshLibrary.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "engine/render/GltfMeshFile.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {

MeshLibrary::MeshLibrary(std::filesystem::path root) : root_(std::move(root)) {}

MeshLibrary& MeshLibrary::Of(World& world) {
  if (auto* library = world.GetSystem<MeshLibrary>()) return *library;
  const Resources* resources = world.GetSystem<Resources>();
  return world.AddSystem(std::make_unique<MeshLibrary>(resources ? resources->GetRoot() : std::filesystem::path(RIVO_ASSETS_DIR)));
}

std::filesystem::path MeshLibrary::FileOf(const std::string& path) const {
  std::filesystem::path file = root_ / path;
  // Appended rather than set with replace_extension, which would turn "Hero.v2" into "Hero.glb".
  file += ".glb";
  return file;
}

std::shared_ptr<Mesh> MeshLibrary::Load(const std::string& path) {
  if (auto kept = meshes_.find(path); kept != meshes_.end()) return kept->second;
  std::shared_ptr<Mesh> mesh = PrimitiveMesh::Build(path);
  if (!mesh) {
    try {
      mesh = std::make_shared<Mesh>(GltfMeshFile::Read(FileOf(path), path + ".glb"));
    } catch (const DataError& error) {
      Log::Error("mesh '", path, "' is not drawn: ", error.what());
    }
  }
  // A failed load is stored as null too, so the next call finds it and neither reads nor logs
  // again.
  meshes_.emplace(path, mesh);
  return mesh;
}

}  // namespace engine
