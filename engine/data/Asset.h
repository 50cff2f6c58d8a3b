#pragma once
#include <memory>
#include <string>
#include <utility>

#include "engine/data/AssetLoader.h"
#include "engine/data/FieldVisitor.h"

namespace engine {

// A reference to an asset record kept in its own file (a configuration, a clip, a sprite...),
// loaded once per type and path and shared by every reference. In JSON it is the asset path,
// or null for none. Read without a loader it keeps the path but holds no value.
template <class T>
class Asset {
 public:
  Asset() = default;
  Asset(std::string path, std::shared_ptr<T> value) : path_(std::move(path)), value_(std::move(value)) {}
  explicit Asset(const AssetSlot& slot) : path_(slot.path), value_(std::static_pointer_cast<T>(slot.value)) {}

  const std::string& GetPath() const { return path_; }
  T* Get() const { return value_.get(); }
  T* operator->() const { return value_.get(); }
  T& operator*() const { return *value_; }
  explicit operator bool() const { return value_ != nullptr; }
  bool operator==(const Asset& other) const { return path_ == other.path_ && value_ == other.value_; }

  AssetSlot GetSlot() const { return {path_, value_}; }

  // The slots of one type always hold a T, because the loader keys its cache by this type.
  static const AssetType& Type() {
    static const AssetType type{typeid(T), &ReadValue};
    return type;
  }

 private:
  static std::shared_ptr<void> ReadValue(const Json& file, ObjectResolver& resolver) {
    auto value = std::make_shared<T>();
    ReadRecord(file, *value, &resolver);
    return value;
  }

  std::string path_;
  std::shared_ptr<T> value_;
};

template <class T>
struct FieldCodec<Asset<T>> {
  static constexpr bool kClonedAsIs = true;  // clones share the loaded value
  static Json Write(const Asset<T>& v, FieldVisitor& visitor, const std::string&) {
    ObjectResolver* resolver = visitor.GetResolver();
    if (resolver) return resolver->WriteAsset(v.GetSlot());
    return v.GetPath().empty() ? Json() : Json(v.GetPath());
  }
  static void Read(const Json& j, Asset<T>& v, FieldVisitor& visitor, const std::string& path) {
    if (j.is_null()) {
      v = Asset<T>();
      return;
    }
    try {
      ObjectResolver* resolver = visitor.GetResolver();
      v = Asset<T>(resolver ? resolver->ReadAsset(j, Asset<T>::Type()) : ReadAssetPath(j));
    } catch (const DataError& error) {
      throw DataError("member '" + path + "': " + error.what());
    }
  }
};

}  // namespace engine
