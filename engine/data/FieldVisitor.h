#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/DataError.h"

namespace engine {

using Json = nlohmann::ordered_json;

class Object;
class AssetLoader;
struct AssetSlot;
struct AssetType;

// Turns references to scene objects into JSON and back (data files, cloning).
class ObjectResolver {
 public:
  virtual ~ObjectResolver() = default;
  virtual Json WriteRef(const Object* target) = 0;
  virtual Object* ReadRef(const Json& value) = 0;  // null when absent; throws DataError when bad

  // Asset references (engine/data/Asset.h): written as the asset path, read through the
  // loader when there is one. Cloning overrides both to share the loaded value.
  virtual AssetLoader* GetAssetLoader() { return nullptr; }
  virtual Json WriteAsset(const AssetSlot& asset);
  virtual AssetSlot ReadAsset(const Json& value, const AssetType& type);  // throws DataError when bad

  // Shared values (engine/data/Shared.h): a resolver that shares them (cloning) passes the value
  // itself through these; every other resolver reads and writes them in full.
  virtual bool SharesValues() const { return false; }
  virtual Json WriteShared(std::shared_ptr<void>) { return nullptr; }
  virtual std::shared_ptr<void> ReadShared(const Json&) { return nullptr; }
};

class FieldVisitor;

template <class T>
concept Record = requires(T& record, FieldVisitor& visitor) { record.Fields(visitor); };

// Codec of one field kind; specialised below and by asset reference types.
template <class T, class Enable = void>
struct FieldCodec;

// Visits the fields a type declares, reading them from or writing them to a JSON object.
// Absent members keep their defaults; unknown members are ignored; a value of the wrong kind
// throws DataError naming the member's path.
class FieldVisitor {
 public:
  enum class Mode { Read, Write };

  FieldVisitor(Mode mode, Json& object, ObjectResolver* resolver = nullptr, std::string path = {})
      : mode_(mode), object_(object), resolver_(resolver), path_(std::move(path)) {}

  bool IsReading() const { return mode_ == Mode::Read; }
  bool IsWriting() const { return mode_ == Mode::Write; }
  ObjectResolver* GetResolver() const { return resolver_; }
  const std::string& GetPath() const { return path_; }

  template <class T>
  void operator()(const char* name, T& value) {
    std::string memberPath = path_.empty() ? std::string(name) : path_ + "." + name;
    if (mode_ == Mode::Write) {
      object_[name] = FieldCodec<T>::Write(value, *this, memberPath);
    } else if (object_.is_object()) {
      auto it = object_.find(name);
      if (it != object_.end()) FieldCodec<T>::Read(*it, value, *this, memberPath);
    }
  }

  [[noreturn]] static void Fail(const std::string& path, const std::string& expected, const Json& found);

 private:
  Mode mode_;
  Json& object_;
  ObjectResolver* resolver_;
  std::string path_;
};

// Whole records.
template <Record T>
Json WriteRecord(T& record, ObjectResolver* resolver = nullptr, const std::string& path = {}) {
  Json object = Json::object();
  FieldVisitor visitor(FieldVisitor::Mode::Write, object, resolver, path);
  record.Fields(visitor);
  return object;
}

template <Record T>
void ReadRecord(const Json& object, T& record, ObjectResolver* resolver = nullptr, const std::string& path = {}) {
  if (!object.is_object()) FieldVisitor::Fail(path.empty() ? "record" : path, "an object", object);
  FieldVisitor visitor(FieldVisitor::Mode::Read, const_cast<Json&>(object), resolver, path);
  record.Fields(visitor);
}

// JSON text of a record: members in declaration order, floats in shortest round-trip form.
template <Record T>
std::string ToJsonText(T& record) {
  return WriteRecord(record).dump();
}

// JSON text of a record, parsed within the nesting limit of data files; throws DataError.
Json ParseRecordText(const std::string& text);

// Reads a record from JSON text; throws DataError on malformed text or a wrong kind.
// A resolver (e.g. Resources::GetResolver()) lets asset references load.
template <Record T>
void FromJsonText(const std::string& text, T& record, ObjectResolver* resolver = nullptr) {
  ReadRecord(ParseRecordText(text), record, resolver);
}

Json FloatToJson(float value);

template <>
struct FieldCodec<bool> {
  static Json Write(bool v, FieldVisitor&, const std::string&) { return v; }
  static void Read(const Json& j, bool& v, FieldVisitor&, const std::string& path) {
    if (!j.is_boolean()) FieldVisitor::Fail(path, "true or false", j);
    v = j.get<bool>();
  }
};

template <>
struct FieldCodec<int32_t> {
  static Json Write(int32_t v, FieldVisitor&, const std::string&) { return v; }
  static void Read(const Json& j, int32_t& v, FieldVisitor&, const std::string& path);
};

template <>
struct FieldCodec<float> {
  static Json Write(float v, FieldVisitor&, const std::string&) { return FloatToJson(v); }
  static void Read(const Json& j, float& v, FieldVisitor&, const std::string& path);
};

template <>
struct FieldCodec<std::string> {
  static Json Write(const std::string& v, FieldVisitor&, const std::string&) { return v; }
  static void Read(const Json& j, std::string& v, FieldVisitor&, const std::string& path) {
    if (!j.is_string()) FieldVisitor::Fail(path, "a string", j);
    v = j.get<std::string>();
  }
};

template <>
struct FieldCodec<Vector2> {
  static Json Write(const Vector2& v, FieldVisitor&, const std::string&);
  static void Read(const Json& j, Vector2& v, FieldVisitor&, const std::string& path);
};
template <>
struct FieldCodec<Vector3> {
  static Json Write(const Vector3& v, FieldVisitor&, const std::string&);
  static void Read(const Json& j, Vector3& v, FieldVisitor&, const std::string& path);
};
template <>
struct FieldCodec<Vector4> {
  static Json Write(const Vector4& v, FieldVisitor&, const std::string&);
  static void Read(const Json& j, Vector4& v, FieldVisitor&, const std::string& path);
};
template <>
struct FieldCodec<Quaternion> {
  static Json Write(const Quaternion& v, FieldVisitor&, const std::string&);
  static void Read(const Json& j, Quaternion& v, FieldVisitor&, const std::string& path);
};
template <>
struct FieldCodec<Color> {
  static Json Write(const Color& v, FieldVisitor&, const std::string&);
  static void Read(const Json& j, Color& v, FieldVisitor&, const std::string& path);
};

// Enums: engine/data/EnumCodec.h.

template <Record T>
struct FieldCodec<T> {
  static Json Write(T& v, FieldVisitor& visitor, const std::string& path) {
    return WriteRecord(v, visitor.GetResolver(), path);
  }
  static void Read(const Json& j, T& v, FieldVisitor& visitor, const std::string& path) {
    ReadRecord(j, v, visitor.GetResolver(), path);
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static Json Write(std::vector<T>& v, FieldVisitor& visitor, const std::string& path) {
    Json array = Json::array();
    for (size_t i = 0; i < v.size(); ++i) array.push_back(FieldCodec<T>::Write(v[i], visitor, Element(path, i)));
    return array;
  }
  static void Read(const Json& j, std::vector<T>& v, FieldVisitor& visitor, const std::string& path) {
    if (!j.is_array()) FieldVisitor::Fail(path, "an array", j);
    std::vector<T> items(j.size());
    for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::Read(j[i], items[i], visitor, Element(path, i));
    v = std::move(items);
  }
  static std::string Element(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }
};

// References to scene objects go through the visitor's resolver; records without one hold none.
template <class T>
struct FieldCodec<Ref<T>> {
  static Json Write(const Ref<T>& v, FieldVisitor& visitor, const std::string&) {
    return visitor.GetResolver() ? visitor.GetResolver()->WriteRef(v.Get()) : Json();
  }
  static void Read(const Json& j, Ref<T>& v, FieldVisitor& visitor, const std::string& path) {
    if (j.is_null() || !visitor.GetResolver()) {
      v.Reset();
      return;
    }
    Object* target = nullptr;
    try {
      target = visitor.GetResolver()->ReadRef(j);
    } catch (const DataError& error) {
      throw DataError("member '" + path + "': " + error.what());
    }
    T* typed = dynamic_cast<T*>(target);
    if (target && !typed) throw DataError("member '" + path + "': the referenced object has the wrong type");
    v = Ref<T>(typed);
  }
};

}  // namespace engine
