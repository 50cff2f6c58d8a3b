#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/FieldVisitor.h"

namespace engine {

class AssetLoader;
class Component;
class GameObject;

// References as data files write them:
//   {"path": "Weapon/Blade", "component": "Collider", "index": 1}   an object of this file
//   {"asset": "Templates/Enemy", "path": "Body", "component": ...}  part of another file's template
// "component" (a registered type name, or "Transform") picks a component of the object and
// "index" the n-th of that type; without them the reference is to the object. A path is names
// separated by '/', where "#n" stands for the n-th child; in an object file it starts below
// the root object (the root itself is ""), in a scene file with the name of a root object.
class FileResolver final : public ObjectResolver {
 public:
  // Without a loader, references into other files are errors when read and empty when written.
  explicit FileResolver(AssetLoader* loader) : loader_(loader) {}

  void SetRoot(GameObject& root);                       // an object file
  void SetSceneRoots(std::vector<GameObject*> roots);  // a scene file

  Json WriteRef(const Object* target) override;
  Object* ReadRef(const Json& value) override;
  AssetLoader* GetAssetLoader() override { return loader_; }

  // The object at a path below `from` ("#n" segments or names), or null.
  static GameObject* FindBelow(GameObject& from, std::string_view path);

 private:
  Object* ReadInFile(const Json& value);
  Object* ReadInTemplate(const Json& value);
  bool InFile(const GameObject& object) const;
  std::string PathInFile(const GameObject& object) const;

  AssetLoader* loader_;
  GameObject* root_ = nullptr;
  std::vector<GameObject*> sceneRoots_;
};

}  // namespace engine
