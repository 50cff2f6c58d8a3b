#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/Component.h"

namespace engine {

// Type names of components for data files and cloning. Filled once at start-up by the
// engine's and the game's registration functions.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  static ComponentRegistry& Instance();

  template <class T>
  void Add(const std::string& name) {
    Add(name, typeid(T), [] { return std::unique_ptr<Component>(new T()); });
  }
  void Add(const std::string& name, std::type_index type, Factory factory);

  std::unique_ptr<Component> Create(std::string_view name) const;  // null when unknown
  std::unique_ptr<Component> CreateLike(const Component& component) const;
  const std::string* NameOf(const Component& component) const;  // null when unregistered
  bool Has(std::string_view name) const;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
  std::map<std::type_index, std::string> names_;
};

}  // namespace engine
