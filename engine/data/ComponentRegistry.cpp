/*
 * Keeps two maps, name to factory and type to name, both filled by Add; CreateLike chains them,
 * going from a component's type to its name and from there to a new component.
 */
#include "engine/data/ComponentRegistry.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

void ComponentRegistry::Add(const std::string& name, std::type_index type, Factory factory) {
  // Adding a name again replaces its factory; a type added under two names reports the later one.
  factories_[name] = std::move(factory);
  names_[type] = name;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
  auto it = factories_.find(name);
  return it == factories_.end() ? nullptr : it->second();
}

std::unique_ptr<Component> ComponentRegistry::CreateLike(const Component& component) const {
  const std::string* name = NameOf(component);
  return name ? Create(*name) : nullptr;
}

const std::string* ComponentRegistry::NameOf(const Component& component) const {
  // This looks up the object's dynamic type, so an unregistered subclass isn't found under its
  // base.
  auto it = names_.find(typeid(component));
  return it == names_.end() ? nullptr : &it->second;
}

bool ComponentRegistry::Has(std::string_view name) const { return factories_.find(name) != factories_.end(); }

}  // namespace engine
