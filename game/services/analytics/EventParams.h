#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace VelkGames::Analytics {

using EventValue = std::variant<std::string, int32_t, bool, float>;

// The named parameters of one event, in the order they were added; names must differ.
class EventParams {
 public:
  void Add(const std::string& name, EventValue value);
  const EventValue* Find(const std::string& name) const;
  const std::vector<std::pair<std::string, EventValue>>& Entries() const { return entries_; }
  size_t Size() const { return entries_.size(); }
  nlohmann::ordered_json ToJson() const;

 private:
  std::vector<std::pair<std::string, EventValue>> entries_;
};

}  // namespace VelkGames::Analytics
