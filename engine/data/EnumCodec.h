#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <type_traits>

#include "engine/data/FieldVisitor.h"

namespace engine {

// The names of an enum's values 0..N-1, in order; every enum a field holds declares them beside
// the enum, and data files then read as words:
//   template <>
//   struct EnumNames<DepthTextureMode> {
//     static constexpr const char* kNames[] = {"none", "depth"};
//   };
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { std::size(EnumNames<E>::kNames); };

// The name of a value, or null when it lies outside 0..N-1.
template <NamedEnum E>
const char* EnumName(E value) {
  const auto index = static_cast<std::make_unsigned_t<std::underlying_type_t<E>>>(value);
  return index < std::size(EnumNames<E>::kNames) ? EnumNames<E>::kNames[index] : nullptr;
}

// The one codec of enum fields: written by name; read from a name or, for files written before
// names, from an integer in range. Anything else is bad data naming the member and the choices.
template <NamedEnum E>
struct FieldCodec<E> {
  static Json Write(E v, FieldVisitor&, const std::string& path) {
    const char* name = EnumName(v);
    if (!name) throw DataError("member '" + path + "': " + std::to_string(static_cast<int64_t>(v)) + " is no value of its kind");
    return name;
  }
  static void Read(const Json& j, E& v, FieldVisitor&, const std::string& path) {
    constexpr auto& names = EnumNames<E>::kNames;
    if (j.is_string()) {
      for (size_t i = 0; i < std::size(names); ++i) {
        if (j.get_ref<const std::string&>() == names[i]) {
          v = static_cast<E>(i);
          return;
        }
      }
    } else if (j.is_number_integer()) {
      const auto raw = j.get<int64_t>();
      const auto count = static_cast<int64_t>(std::size(names));
      if (raw < 0 || raw >= count) {
        throw DataError("member '" + path + "': " + std::to_string(raw) + " is out of range (0 to " +
                        std::to_string(count - 1) + ")");
      }
      v = static_cast<E>(raw);
      return;
    }
    std::string expected = "one of";
    for (size_t i = 0; i < std::size(names); ++i) expected += std::string(i ? ", \"" : " \"") + names[i] + "\"";
    FieldVisitor::Fail(path, expected, j);
  }
};

}  // namespace engine
