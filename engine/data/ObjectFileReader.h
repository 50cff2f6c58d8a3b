#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/FieldVisitor.h"
#include "engine/data/ObjectEnvelope.h"

namespace engine {

class AssetLoader;
class Component;
class FileResolver;
class GameObject;
class Transform;
class World;

// Builds object trees from the JSON of data files (the form is in engine/data/README.md).
// Every error is a DataError that starts with the file's name and names the member; nothing
// of a file that fails is left in the world. A file over DataLimits (children nested too
// deep, too many objects) is such an error.
class ObjectFileReader {
 public:
  // loader resolves references into other files; without one they are errors.
  ObjectFileReader(World& world, AssetLoader* loader, std::string fileName);
  ~ObjectFileReader();

  // An object file, kept as a template that never runs.
  GameObject& ReadTemplate(const Json& file);
  // A scene file, {"objects": [...]}, as live root objects, awoken once all of them exist.
  std::vector<GameObject*> ReadScene(const Json& file);

 private:
  struct Built {
    const Json* entry;
    Envelope envelope;
    std::string member;
    GameObject* object;
    std::vector<Component*> components;  // in the order of the entry's "components"
    GameObject* scope = nullptr;         // the template instance whose paths it uses; null: the file's
  };

  GameObject& Build(const Json& entry, Transform* parent, const std::string& member, int depth);
  GameObject& BuildInstance(const Json& entry, Transform* parent, const std::string& member, int depth);
  void AddComponents(Built& built);
  void ReadFields(FileResolver& fileResolver);
  FileResolver& ScopeResolver(GameObject& instance);
  void ReadComponent(const Json& entry, Component& component, const std::string& member, FileResolver& resolver);
  [[noreturn]] void Abandon(const DataError& error);

  World& world_;
  AssetLoader* loader_;
  std::string fileName_;
  bool live_ = false;
  std::vector<Built> built_;
  std::deque<Json> instances_;  // the written form of each template placed in the file
  std::map<GameObject*, std::unique_ptr<FileResolver>> scopes_;
  std::vector<GameObject*> roots_;
  std::vector<bool> rootActive_;  // the file's flags, set once everything is read
};

}  // namespace engine
