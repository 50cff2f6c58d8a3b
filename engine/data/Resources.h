#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/data/Asset.h"
#include "engine/data/AssetLoader.h"
#include "engine/data/FileResolver.h"

namespace engine {

class GameObject;
class World;

// Loads the data files under an assets root (<root>/<path>.json), each once: object files
// become templates that never run, asset records are shared by every reference to them.
// A file that cannot be read is logged with the file and member, and comes back absent.
class Resources final : public WorldSystem, public AssetLoader {
 public:
  explicit Resources(World& world, std::filesystem::path root = RIVO_ASSETS_DIR);

  const std::filesystem::path& GetRoot() const { return root_; }

  // The template of an object file ("Levels/Level_01"); absent when it cannot be read.
  Ref<GameObject> Load(const std::string& path);

  // The asset record in a file ("Config/GameConfig"); absent when it cannot be read.
  template <class T>
  Asset<T> LoadAsset(const std::string& path) {
    try {
      return Asset<T>(path, std::static_pointer_cast<T>(LoadShared(Asset<T>::Type(), path)));
    } catch (const DataError& error) {
      Log::Error(error.what());
      return {};
    }
  }

  // Live root objects of Scenes/<name>.json, awoken once all exist. Throws DataError naming
  // the file and the member when it cannot be read; then nothing of it is built. The file is
  // parsed once: a scene loaded again is built from the kept document.
  std::vector<GameObject*> BuildScene(const std::string& name);

  // Reads and parses Scenes/<name>.json ahead of its build, with every data file its text names
  // and the files those name, so that a build on another thread's time (a window opening) only
  // builds. They are kept until that scene is built. A file that cannot be read is left to the
  // build, which reports it.
  void ReadSceneAhead(const std::string& name);

  // Reads asset and template references in records that live elsewhere (saved records):
  // FromJsonText(text, record, &resources.GetResolver()).
  ObjectResolver& GetResolver() { return resolver_; }

  std::shared_ptr<void> LoadShared(const AssetType& type, const std::string& path) override;
  GameObject& LoadTemplate(const std::string& path) override;
  const std::string* TemplatePath(const GameObject& root) const override;

 private:
  // Parsed <path>.json, taken from the files read ahead where it is one; throws DataError.
  Json ReadFile(const std::string& path);
  // Marks a file as being read for as long as it lives, so a file reached again through its
  // own references is reported instead of read forever.
  class Reading;

  World& world_;
  std::filesystem::path root_;
  FileResolver resolver_{this};
  std::map<std::string, Ref<GameObject>, std::less<>> templates_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets_;
  std::map<std::string, Json, std::less<>> scenes_;  // parsed scene files
  std::map<std::string, Json, std::less<>> readAhead_;
  std::vector<std::string> reading_;
};

}  // namespace engine
