#pragma once
#include <memory>
#include <utility>

#include "engine/data/FieldVisitor.h"

namespace engine {

// A read-only value that clones share instead of copying: large authored data that every clone
// of a template uses as it is (recorded animations, tables). Data files hold it in full, as a
// plain T field would be; cloning hands the clone the same value. Replace it to change it.
template <class T>
class Shared {
 public:
  Shared() : value_(std::make_shared<T>()) {}
  Shared(T value) : value_(std::make_shared<T>(std::move(value))) {}

  const T& Get() const { return *value_; }
  const T& operator*() const { return *value_; }
  const T* operator->() const { return value_.get(); }
  // True when both hold the one same value (not merely equal ones).
  bool SharesWith(const Shared& other) const { return value_ == other.value_; }

 private:
  template <class, class>
  friend struct FieldCodec;
  std::shared_ptr<T> value_;
};

template <class T>
struct FieldCodec<Shared<T>> {
  static constexpr bool kClonedAsIs = true;  // a copy shares the one value
  static Json Write(Shared<T>& v, FieldVisitor& visitor, const std::string& path) {
    if (ObjectResolver* resolver = visitor.GetResolver(); resolver && resolver->SharesValues()) {
      return resolver->WriteShared(v.value_);
    }
    return FieldCodec<T>::Write(*v.value_, visitor, path);
  }
  static void Read(const Json& j, Shared<T>& v, FieldVisitor& visitor, const std::string& path) {
    if (ObjectResolver* resolver = visitor.GetResolver(); resolver && resolver->SharesValues()) {
      v.value_ = std::static_pointer_cast<T>(resolver->ReadShared(j));
      return;
    }
    auto value = std::make_shared<T>();
    FieldCodec<T>::Read(j, *value, visitor, path);
    v.value_ = std::move(value);
  }
};

}  // namespace engine
