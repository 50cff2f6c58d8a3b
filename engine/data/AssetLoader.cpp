#include "engine/data/AssetLoader.h"

#include "engine/data/AssetPath.h"

namespace engine {

// The default asset form of every resolver: the path, loaded when a loader is at hand.
Json ObjectResolver::WriteAsset(const AssetSlot& asset) {
  return asset.path.empty() ? Json() : Json(asset.path);
}

AssetSlot ReadAssetPath(const Json& value) {
  if (!value.is_string()) throw DataError("expected an asset path or null");
  AssetSlot slot{value.get<std::string>(), nullptr};
  CheckAssetPath(slot.path);
  return slot;
}

AssetSlot ObjectResolver::ReadAsset(const Json& value, const AssetType& type) {
  AssetSlot slot = ReadAssetPath(value);
  if (AssetLoader* loader = GetAssetLoader()) slot.value = loader->LoadShared(type, slot.path);
  return slot;
}

}  // namespace engine
