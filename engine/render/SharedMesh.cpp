/*
 * Resolves a mesh reference on first use and converts it to and from JSON. A plain data file holds
 * just the path, while a visitor with an ObjectResolver passes path and loaded mesh together
 * through an asset slot.
 */
#include "engine/render/SharedMesh.h"

#include "engine/data/AssetLoader.h"
#include "engine/data/AssetPath.h"
#include "engine/render/MeshLibrary.h"

namespace engine {

Mesh* SharedMesh::Get(World& world) {
  // After a failed load mesh_ stays null, so later calls ask the library again and get its
  // remembered answer.
  if (!mesh_ && !path_.empty()) mesh_ = MeshLibrary::Of(world).Load(path_);
  return mesh_.get();
}

std::shared_ptr<Mesh> SharedMesh::GetShared(World& world) {
  Get(world);
  return mesh_;
}

Json FieldCodec<SharedMesh>::Write(const SharedMesh& v, FieldVisitor& visitor, const std::string&) {
  if (ObjectResolver* resolver = visitor.GetResolver()) return resolver->WriteAsset({v.GetPath(), v.GetLoaded()});
  // Without a resolver, a mesh made in code has no path to write and becomes null.
  return v.GetPath().empty() ? Json() : Json(v.GetPath());
}

void FieldCodec<SharedMesh>::Read(const Json& j, SharedMesh& v, FieldVisitor& visitor, const std::string& path) {
  try {
    if (j.is_null()) {
      v = SharedMesh();
    } else if (j.is_string()) {
      CheckAssetPath(j.get_ref<const std::string&>());
      v = SharedMesh(j.get<std::string>());
    } else if (ObjectResolver* resolver = visitor.GetResolver()) {
      // Cloning: the slot written above, with the mesh it had.
      static const AssetType kMeshType{typeid(Mesh), nullptr};
      AssetSlot slot = resolver->ReadAsset(j, kMeshType);
      v = SharedMesh(slot.path, std::static_pointer_cast<Mesh>(slot.value));
    } else {
      throw DataError("expected a mesh name or null");
    }
  } catch (const DataError& error) {
    throw DataError("member '" + path + "': " + error.what());
  }
}

}  // namespace engine
