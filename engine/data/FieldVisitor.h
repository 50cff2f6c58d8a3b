#pragma once
#include <cstdint>
#include <cstring>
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
  // What a reference copied to a clone points at (cloning); the same object for the others.
  virtual Object* CopyRef(Object* target) { return target; }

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

// The values of an object's fields in visiting order, so a clone takes them without a trip
// through JSON. Plain values are kept as bytes, the others boxed; each value's kind is checked
// as it is taken, so two visits that differ are an error instead of a misread.
class FieldTape {
 public:
  template <class T>
  void Put(const T& value) {
    tags_.push_back(Tag<T>());
    if constexpr (std::is_trivially_copyable_v<T>) {
      const size_t at = bytes_.size();
      bytes_.resize(at + sizeof(T));
      std::memcpy(bytes_.data() + at, &value, sizeof(T));
    } else {
      boxes_.push_back(std::make_shared<T>(value));
    }
  }
  template <class T>
  void Take(T& value) {
    if (nextTag_ >= tags_.size() || tags_[nextTag_++] != Tag<T>()) {
      throw DataError("a clone's fields differ from its original's");
    }
    if constexpr (std::is_trivially_copyable_v<T>) {
      std::memcpy(&value, bytes_.data() + nextByte_, sizeof(T));
      nextByte_ += sizeof(T);
    } else {
      value = std::move(*static_cast<T*>(boxes_[nextBox_++].get()));
    }
  }
  void Clear() {
    tags_.clear();
    bytes_.clear();
    boxes_.clear();
    nextTag_ = nextByte_ = nextBox_ = 0;
  }

 private:
  template <class T>
  static const void* Tag() {
    static const char tag = 0;
    return &tag;
  }

  std::vector<const void*> tags_;
  std::vector<unsigned char> bytes_;
  std::vector<std::shared_ptr<void>> boxes_;
  size_t nextTag_ = 0, nextByte_ = 0, nextBox_ = 0;
};

// A codec that puts its kind on a tape and takes it off in its own way (records, lists, references).
template <class T>
concept TapedField = requires(T& value, FieldVisitor& visitor) {
  FieldCodec<T>::Keep(value, visitor);
  FieldCodec<T>::Take(value, visitor);
};
// Kinds a clone takes as they are: plain values, and codecs that say so (shared values).
template <class T>
concept ClonedAsIs = (std::is_trivially_copyable_v<T> && !Record<T>) || requires { FieldCodec<T>::kClonedAsIs; };

// Visits the fields a type declares, reading them from or writing them to a JSON object.
// Absent members keep their defaults; unknown members are ignored; a value of the wrong kind
// throws DataError naming the member's path. Cloning keeps the original's fields on a tape and
// takes them in the clone; a codec that knows no other way goes through JSON there too.
class FieldVisitor {
 public:
  enum class Mode { Read, Write, Keep, Take };

  FieldVisitor(Mode mode, Json& object, ObjectResolver* resolver = nullptr, std::string path = {})
      : mode_(mode), object_(&object), resolver_(resolver), path_(std::move(path)) {}
  FieldVisitor(Mode mode, FieldTape& tape, ObjectResolver* resolver)
      : mode_(mode), tape_(&tape), resolver_(resolver) {}

  bool IsReading() const { return mode_ == Mode::Read || mode_ == Mode::Take; }
  bool IsWriting() const { return mode_ == Mode::Write || mode_ == Mode::Keep; }
  ObjectResolver* GetResolver() const { return resolver_; }
  const std::string& GetPath() const { return path_; }
  FieldTape& GetTape() const { return *tape_; }

  template <class T>
  void operator()(const char* name, T& value) {
    if (mode_ == Mode::Keep) return Keep(value);
    if (mode_ == Mode::Take) return Take(value);
    if (mode_ == Mode::Write) {
      (*object_)[name] = FieldCodec<T>::Write(value, *this, MemberPath(name));
    } else if (object_->is_object()) {
      auto it = object_->find(name);
      if (it != object_->end()) FieldCodec<T>::Read(*it, value, *this, MemberPath(name));
    }
  }

  // One value on or off the tape (Keep and Take modes).
  template <class T>
  void Keep(T& value) {
    if constexpr (TapedField<T>) {
      FieldCodec<T>::Keep(value, *this);
    } else if constexpr (ClonedAsIs<T>) {
      tape_->Put(value);
    } else {
      tape_->Put(Json(FieldCodec<T>::Write(value, *this, path_)));
    }
  }
  template <class T>
  void Take(T& value) {
    if constexpr (TapedField<T>) {
      FieldCodec<T>::Take(value, *this);
    } else if constexpr (ClonedAsIs<T>) {
      tape_->Take(value);
    } else {
      Json json;
      tape_->Take(json);
      FieldCodec<T>::Read(json, value, *this, path_);
    }
  }

  [[noreturn]] static void Fail(const std::string& path, const std::string& expected, const Json& found);

 private:
  std::string MemberPath(const char* name) const { return path_.empty() ? std::string(name) : path_ + "." + name; }

  Mode mode_;
  Json* object_ = nullptr;
  FieldTape* tape_ = nullptr;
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
  static constexpr bool kClonedAsIs = true;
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
  static void Keep(T& v, FieldVisitor& visitor) { v.Fields(visitor); }
  static void Take(T& v, FieldVisitor& visitor) { v.Fields(visitor); }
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
  static void Keep(std::vector<T>& v, FieldVisitor& visitor) {
    visitor.GetTape().Put(v.size());
    for (T& item : v) visitor.Keep(item);
  }
  static void Take(std::vector<T>& v, FieldVisitor& visitor) {
    size_t size = 0;
    visitor.GetTape().Take(size);
    std::vector<T> items(size);
    for (T& item : items) visitor.Take(item);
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
  static void Keep(const Ref<T>& v, FieldVisitor& visitor) { visitor.GetTape().Put(v.Get()); }
  static void Take(Ref<T>& v, FieldVisitor& visitor) {
    T* original = nullptr;
    visitor.GetTape().Take(original);
    Object* copied = visitor.GetResolver() ? visitor.GetResolver()->CopyRef(original) : nullptr;
    // A part of the clone is of its original's own type.
    v = Ref<T>(copied == original ? original : static_cast<T*>(copied));
  }
};

}  // namespace engine
