#pragma once
#include <cstddef>
#include <iterator>
#include <string>

#include "engine/data/FieldVisitor.h"

namespace engine {

// Field codec for an enum whose values 0..N-1 are written by name, so data files read as words.
// Reading also takes the integer value.
template <class T, const auto& Names>
struct NamedEnumCodec {
  static Json Write(T v, FieldVisitor&, const std::string&) {
    auto index = static_cast<size_t>(v);
    return index < std::size(Names) ? Json(Names[index]) : Json(static_cast<int32_t>(v));
  }
  static void Read(const Json& j, T& v, FieldVisitor&, const std::string& path) {
    if (j.is_string()) {
      for (size_t i = 0; i < std::size(Names); ++i) {
        if (j.get_ref<const std::string&>() == Names[i]) {
          v = static_cast<T>(i);
          return;
        }
      }
    } else if (j.is_number_integer()) {
      auto raw = j.get<int64_t>();
      if (raw >= 0 && raw < static_cast<int64_t>(std::size(Names))) {
        v = static_cast<T>(raw);
        return;
      }
    }
    std::string expected = "one of";
    for (size_t i = 0; i < std::size(Names); ++i) expected += std::string(i ? ", \"" : " \"") + Names[i] + "\"";
    FieldVisitor::Fail(path, expected, j);
  }
};

}  // namespace engine
