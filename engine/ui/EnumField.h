#pragma once
#include <string>

#include "engine/data/FieldVisitor.h"

namespace engine {

// Visits an enum field whose values run from 0 to last; a stored number outside that range is
// bad data, not a value to carry around.
template <class E>
void EnumField(FieldVisitor& visitor, const char* name, E& value, E last) {
  visitor(name, value);
  if (!visitor.IsReading()) return;
  auto raw = static_cast<int>(value);
  if (raw >= 0 && raw <= static_cast<int>(last)) return;
  value = E{};
  const std::string path = visitor.GetPath().empty() ? std::string(name) : visitor.GetPath() + "." + name;
  throw DataError("member '" + path + "': " + std::to_string(raw) + " is out of range (0 to " +
                  std::to_string(static_cast<int>(last)) + ")");
}

}  // namespace engine
