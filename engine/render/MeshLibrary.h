#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/WorldSystem.h"
#include "engine/render/Mesh.h"

namespace engine {

class World;

// The meshes renderers share, each made or read once: built-in primitives by name, anything
// else from <assets root>/<path>.glb. A file that cannot be read is logged once, naming it,
// and stays absent, so its renderers draw nothing.
class MeshLibrary final : public WorldSystem {
 public:
  explicit MeshLibrary(std::filesystem::path root);
  // The world's library, added on first use; its root is the Resources' one when there is one.
  static MeshLibrary& Of(World& world);

  std::shared_ptr<Mesh> Load(const std::string& path);
  const std::filesystem::path& GetRoot() const { return root_; }
  std::filesystem::path FileOf(const std::string& path) const;  // where a non-primitive is read from

 private:
  std::filesystem::path root_;
  std::map<std::string, std::shared_ptr<Mesh>, std::less<>> meshes_;
};

}  // namespace engine
