#pragma once
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace VelkGames::UI {

// Finds records by their `name` in an array, through a map built on first use. The map holds
// positions and is rebuilt when the array no longer matches it (read from JSON, rebuilt), so
// a found record is always the array's own element.
class NameIndex {
 public:
  // Throws std::invalid_argument for a name that appears twice and std::out_of_range for one
  // that is absent; `what` names the array in the message.
  template <class T>
  T& Find(std::vector<T>& items, const std::string& name, const char* what) {
    if (!Matches(items)) Build(items, what);
    auto it = positions_->find(name);
    if (it == positions_->end()) throw std::out_of_range("no stat named '" + name + "' in " + what);
    return items[it->second];
  }

  template <class T>
  const T& Find(const std::vector<T>& items, const std::string& name, const char* what) {
    return Find(const_cast<std::vector<T>&>(items), name, what);
  }

 private:
  template <class T>
  bool Matches(const std::vector<T>& items) const {
    if (!positions_ || positions_->size() != items.size()) return false;
    for (const auto& [name, position] : *positions_) {
      if (items[position].name != name) return false;
    }
    return true;
  }

  template <class T>
  void Build(const std::vector<T>& items, const char* what) {
    positions_.reset();
    std::unordered_map<std::string, size_t> built;
    for (size_t i = 0; i < items.size(); ++i) {
      if (!built.emplace(items[i].name, i).second) {
        throw std::invalid_argument("stat '" + items[i].name + "' appears twice in " + what);
      }
    }
    positions_ = std::move(built);
  }

  std::optional<std::unordered_map<std::string, size_t>> positions_;
};

}  // namespace VelkGames::UI
