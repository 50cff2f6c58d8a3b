#pragma once
#include <memory>
#include <string>

#include "engine/data/FieldVisitor.h"
#include "engine/render/Mesh.h"

namespace engine {

class World;

// A reference to a mesh that many renderers may share. In data files it is the name of a
// built-in primitive (PrimitiveMesh) or the asset path of a glTF binary file below the assets
// root ("Models/Hero" for Models/Hero.glb), or null. The file is read on first use, not when
// the data file is, so a run that never draws reads no mesh file. Clones share the loaded mesh.
class SharedMesh {
 public:
  SharedMesh() = default;
  explicit SharedMesh(std::string path, std::shared_ptr<Mesh> loaded = nullptr)
      : path_(std::move(path)), mesh_(std::move(loaded)) {}
  // A mesh made in code (a bent copy); it has no path.
  explicit SharedMesh(std::shared_ptr<Mesh> mesh) : mesh_(std::move(mesh)) {}

  const std::string& GetPath() const { return path_; }
  // The mesh, loaded through the world's MeshLibrary the first time; null when there is none
  // or it cannot be read (the library logs that once, naming the file).
  Mesh* Get(World& world);
  std::shared_ptr<Mesh> GetShared(World& world);
  // The mesh when already loaded or made in code; never reads a file.
  const std::shared_ptr<Mesh>& GetLoaded() const { return mesh_; }
  bool IsEmpty() const { return path_.empty() && !mesh_; }

 private:
  std::string path_;
  std::shared_ptr<Mesh> mesh_;
};

template <>
struct FieldCodec<SharedMesh> {
  static constexpr bool kClonedAsIs = true;  // clones share the loaded mesh
  static Json Write(const SharedMesh& v, FieldVisitor& visitor, const std::string& path);
  static void Read(const Json& j, SharedMesh& v, FieldVisitor& visitor, const std::string& path);
};

}  // namespace engine
