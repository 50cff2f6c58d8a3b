#pragma once
#include <memory>
#include <string>
#include <typeindex>

#include "engine/data/FieldVisitor.h"

namespace engine {

class GameObject;

// One asset reference without its type: the path it was read from and the shared value.
struct AssetSlot {
  std::string path;             // empty: no asset
  std::shared_ptr<void> value;  // null: not loaded (read without a loader)
};

// How to read one asset type from the JSON of its file.
struct AssetType {
  std::type_index type;
  std::shared_ptr<void> (*read)(const Json& file, ObjectResolver& resolver);
};

// The path of an asset reference as written (a string, checked with CheckAssetPath), not loaded.
AssetSlot ReadAssetPath(const Json& value);

// Loads what data files refer to by asset path: asset records and object templates, each once.
class AssetLoader {
 public:
  virtual ~AssetLoader() = default;
  // The record of that type in <path>.json; throws DataError naming the file and member.
  virtual std::shared_ptr<void> LoadShared(const AssetType& type, const std::string& path) = 0;
  // The root of the template kept for <path>.json; throws DataError naming the file and member.
  virtual GameObject& LoadTemplate(const std::string& path) = 0;
  // The asset path a template root was loaded from, or null.
  virtual const std::string* TemplatePath(const GameObject& root) const = 0;
};

}  // namespace engine
