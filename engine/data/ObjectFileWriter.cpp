/*
 * Walks each tree depth first and produces the entries that ObjectFileReader takes, which also
 * uses this form to place a template in another file. One resolver serves a whole call and is
 * given the root or roots before the walk starts, so a reference can be written before its
 * target's entry is. Empty component and child lists are left out, which the reader takes as
 * having none.
 */
#include "engine/data/ObjectFileWriter.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/FileResolver.h"
#include "engine/data/ObjectEnvelope.h"
#include "engine/data/TransformFields.h"

namespace engine {
namespace {

Json WriteFields(Component& component, FileResolver& resolver) {
  Json fields = Json::object();
  FieldVisitor visitor(FieldVisitor::Mode::Write, fields, &resolver);
  ComponentFields(component, visitor);
  return fields;
}

Json WriteEntry(const GameObject& object, FileResolver& resolver) {
  Json entry = Json::object();
  entry[EnvelopeName(EnvelopeMember::Name)] = object.GetName();
  entry[EnvelopeName(EnvelopeMember::Active)] = object.IsActiveSelf();
  entry[EnvelopeName(EnvelopeMember::Transform)] = WriteFields(object.GetTransform(), resolver);
  Json components = Json::array();
  for (auto& component : object.GetComponents()) {
    // The transform has its own member in the entry, and the reader refuses it in the component
    // list.
    if (component.get() == &object.GetTransform() || component->IsDestroyed()) continue;
    const std::string* type = ComponentRegistry::Instance().NameOf(*component);
    if (!type) {
      // typeid on a reference to a polymorphic object names its actual class, not Component.
      const Component& unregistered = *component;
      throw DataError("object '" + object.GetName() + "': a component of type " + typeid(unregistered).name() +
                      " is not registered and cannot be written");
    }
    Json item = Json::object();
    item["type"] = *type;
    // Written for behaviours alone, since the reader rejects the flag on other components.
    if (auto* behaviour = dynamic_cast<const Behaviour*>(component.get())) item["enabled"] = behaviour->IsEnabled();
    Json fields = WriteFields(*component, resolver);
    if (!fields.empty()) item["fields"] = std::move(fields);
    components.push_back(std::move(item));
  }
  if (!components.empty()) entry[EnvelopeName(EnvelopeMember::Components)] = std::move(components);
  Json children = Json::array();
  for (Transform* child : object.GetTransform().GetChildren()) {
    // Destroyed children can still be in the list and are left out with everything below them.
    if (!child->GetGameObject().IsDestroyed()) children.push_back(WriteEntry(child->GetGameObject(), resolver));
  }
  if (!children.empty()) entry[EnvelopeName(EnvelopeMember::Children)] = std::move(children);
  return entry;
}

}  // namespace

Json WriteObjectFile(const GameObject& root, AssetLoader* loader) {
  FileResolver resolver(loader);
  resolver.SetRoot(const_cast<GameObject&>(root));
  return WriteEntry(root, resolver);
}

Json WriteSceneFile(const std::vector<GameObject*>& roots, AssetLoader* loader) {
  FileResolver resolver(loader);
  // Given all roots at once so that references between them can be written as paths. The pointers
  // must not be null.
  resolver.SetSceneRoots(roots);
  Json objects = Json::array();
  for (GameObject* root : roots) objects.push_back(WriteEntry(*root, resolver));
  Json file = Json::object();
  file["objects"] = std::move(objects);
  return file;
}

}  // namespace engine
