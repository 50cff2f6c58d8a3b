/*
 * Stores an event's parameters as a list searched from the front, which keeps their order through
 * to the JSON object.
 */
#include "game/services/analytics/EventParams.h"

#include "engine/data/FieldVisitor.h"

namespace VelkGames::Analytics {

void EventParams::Add(const std::string& name, EventValue value) {
  // ToJson assigns by name, so a second entry would silently replace the first.
  if (Find(name)) throw std::invalid_argument("event parameter '" + name + "' is added twice");
  entries_.emplace_back(name, std::move(value));
}

// The pointer refers into the vector; a later Add may invalidate it. An unknown name gives null.
const EventValue* EventParams::Find(const std::string& name) const {
  for (auto& [key, value] : entries_) {
    if (key == name) return &value;
  }
  return nullptr;
}

nlohmann::ordered_json EventParams::ToJson() const {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& entry : entries_) {
    std::visit(
        [&](const auto& v) {
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) {
            object[entry.first] = engine::FloatToJson(v);
          } else {
            object[entry.first] = v;
          }
        },
        entry.second);
  }
  return object;
}

}  // namespace VelkGames::Analytics
