/*
 * Turns object and component pointers into JSON references and back. SetRoot or SetSceneRoots
 * first tells the resolver which objects its paths are measured from. Reading walks down a path
 * one segment at a time and then picks a component; writing climbs from the object to its root,
 * choosing segments that the reading side resolves to the same object. References into a template
 * take the same steps, starting from the root that the loader supplies or recognises.
 */
#include "engine/data/FileResolver.h"

#include <charconv>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/AssetLoader.h"
#include "engine/data/AssetPath.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {
namespace {

// Without a slash, find returns npos and substr then keeps the whole path, so "Blade" is its own
// first segment.
std::string_view FirstSegment(std::string_view path) { return path.substr(0, path.find('/')); }

std::string_view RestAfterFirst(std::string_view path) {
  size_t slash = path.find('/');
  // "A/B/C" leaves "B/C". Both "A" and "A/" leave an empty view, which ends the walk in FindBelow.
  return slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
}

// The object a segment names among siblings: "#n" by position, otherwise the first by name.
GameObject* PickSibling(const std::vector<GameObject*>& siblings, std::string_view segment) {
  if (!segment.empty() && segment.front() == '#') {
    size_t index = 0;
    auto [end, error] = std::from_chars(segment.data() + 1, segment.data() + segment.size(), index);
    // The number must fill the whole segment and lie in range: with three siblings "#2" is the
    // last one, while "#", "#2x" and "#3" give null.
    if (error != std::errc() || end != segment.data() + segment.size() || index >= siblings.size()) return nullptr;
    return siblings[index];
  }
  for (GameObject* sibling : siblings) {
    if (sibling->GetName() == segment) return sibling;
  }
  return nullptr;
}

// Keeps the order of the transform's children, because "#n" counts positions in this list both
// when reading and when writing.
std::vector<GameObject*> ChildrenOf(const GameObject& object) {
  std::vector<GameObject*> children;
  for (Transform* child : object.GetTransform().GetChildren()) children.push_back(&child->GetGameObject());
  return children;
}

// The segment that PickSibling turns back into this object.
std::string SegmentFor(const GameObject& object, const std::vector<GameObject*>& siblings) {
  const std::string& name = object.GetName();
  // An empty name, a leading '#' or a '/' inside the name would be read back as something else, so
  // such objects are written by position.
  bool nameWorks = !name.empty() && name.front() != '#' && name.find('/') == std::string::npos;
  for (size_t i = 0; i < siblings.size(); ++i) {
    // With siblings "Arm", "Leg", "Arm" the first is written "Arm" and the third "#2", since
    // PickSibling stops at the first match. Testing identity before the name keeps an object from
    // clashing with itself.
    if (siblings[i] == &object) return nameWorks ? name : "#" + std::to_string(i);
    if (siblings[i]->GetName() == name) nameWorks = false;  // an earlier sibling takes the name
  }
  return name;
}

// A missing member and an empty string look the same to the caller; a member of another type
// throws.
std::string OptionalString(const Json& value, const char* member) {
  auto it = value.find(member);
  if (it == value.end()) return {};
  if (!it->is_string()) throw DataError(std::string("reference member '") + member + "' must be a string");
  return it->get<std::string>();
}

Object* PickComponent(GameObject& object, const Json& value, std::string_view where) {
  auto it = value.find("component");
  if (it == value.end()) {
    // An index counts components of one type, so it has no meaning without the type.
    if (value.contains("index")) throw DataError("reference member 'index' needs a 'component'");
    return &object;
  }
  if (!it->is_string()) throw DataError("reference member 'component' must be a string");
  const std::string& type = it->get_ref<const std::string&>();
  int64_t index = 0;
  if (auto found = value.find("index"); found != value.end()) {
    if (!found->is_number_integer() || found->get<int64_t>() < 0) {
      throw DataError("reference member 'index' must be a whole number from 0");
    }
    index = found->get<int64_t>();
  }
  auto& registry = ComponentRegistry::Instance();
  for (auto& component : object.GetComponents()) {
    // The transform is recognised by identity and goes by the fixed name "Transform", without
    // asking the registry. Unregistered components have no name and match nothing.
    const std::string* name = component.get() == &object.GetTransform() ? nullptr : registry.NameOf(*component);
    bool matches = component.get() == &object.GetTransform() ? type == "Transform" : name && *name == type;
    // The index drops only on a match, because && skips the decrement otherwise. With index 1 the
    // first match sees 1 and lowers it to 0, and the second match is returned.
    if (matches && index-- == 0) return component.get();
  }
  throw DataError("the object at path '" + std::string(where) + "' has no component '" + type + "'" +
                  (value.contains("index") ? " at index " + value["index"].dump() : std::string()));
}

}  // namespace

void FileResolver::SetRoot(GameObject& root) {
  // Setting one kind of root clears the other, as the rest of the class tests root_ to tell an
  // object file from a scene file.
  root_ = &root;
  sceneRoots_.clear();
}

void FileResolver::SetSceneRoots(std::vector<GameObject*> roots) {
  root_ = nullptr;
  sceneRoots_ = std::move(roots);
}

GameObject* FileResolver::FindBelow(GameObject& from, std::string_view path) {
  GameObject* current = &from;
  // An empty path returns the starting object itself; a segment that matches nothing makes current
  // null and stops the walk.
  while (!path.empty() && current) {
    current = PickSibling(ChildrenOf(*current), FirstSegment(path));
    path = RestAfterFirst(path);
  }
  return current;
}

Object* FileResolver::ReadRef(const Json& value) {
  if (value.is_null()) return nullptr;
  if (!value.is_object()) {
    throw DataError("expected a reference such as {\"path\": \"Child\"} or {\"asset\": \"Templates/Name\"}");
  }
  // "asset" is tested first because a template reference may also hold a "path", which then counts
  // from the template's root.
  return value.contains("asset") ? ReadInTemplate(value) : ReadInFile(value);
}

Object* FileResolver::ReadInFile(const Json& value) {
  // Presence is checked separately, since an empty path is valid in an object file and means the
  // root.
  if (!value.contains("path")) throw DataError("a reference needs a 'path' or an 'asset'");
  std::string path = OptionalString(value, "path");
  if (!root_ && sceneRoots_.empty()) {
    throw DataError("'" + path + "': no objects to refer to by path here; refer to a template with {\"asset\": ...}");
  }
  GameObject* found = nullptr;
  if (root_) {
    found = FindBelow(*root_, path);
  } else if (GameObject* root = PickSibling(sceneRoots_, FirstSegment(path))) {
    found = FindBelow(*root, RestAfterFirst(path));
  }
  if (!found) throw DataError("no object at path '" + path + "' in this file");
  return PickComponent(*found, value, path);
}

Object* FileResolver::ReadInTemplate(const Json& value) {
  std::string asset = OptionalString(value, "asset");
  CheckAssetPath(asset);
  if (!loader_) throw DataError("'" + asset + "': references to other files cannot be read here");
  std::string path = OptionalString(value, "path");
  // Here the path is optional: when absent it is empty and FindBelow returns the template's root.
  GameObject* found = FindBelow(loader_->LoadTemplate(asset), path);
  if (!found) throw DataError("no object at path '" + path + "' in '" + asset + "'");
  return PickComponent(*found, value, path);
}

bool FileResolver::InFile(const GameObject& object) const {
  if (root_) return object.GetTransform().IsChildOf(root_->GetTransform());
  GameObject& top = object.GetTransform().GetRoot().GetGameObject();
  // With no roots set at all the loop finds nothing, so WriteRef goes on to look for a template.
  for (GameObject* root : sceneRoots_) {
    if (root == &top) return true;
  }
  return false;
}

std::string FileResolver::PathInFile(const GameObject& object) const {
  std::string path;
  const Transform* current = &object.GetTransform();
  // In an object file the climb stops at root_, which adds no segment, so the root's own path is
  // empty. In a scene it goes on to the object without a parent.
  for (; current->GetParent() && current != (root_ ? &root_->GetTransform() : nullptr); current = current->GetParent()) {
    std::string segment = SegmentFor(current->GetGameObject(), ChildrenOf(current->GetParent()->GetGameObject()));
    // Segments are met from the bottom up, so each goes in front: "Blade" becomes "Weapon/Blade".
    path = path.empty() ? segment : segment + "/" + path;
  }
  if (!root_) {  // a scene path starts with the root's own segment
    std::string segment = SegmentFor(current->GetGameObject(), sceneRoots_);
    path = path.empty() ? segment : segment + "/" + path;
  }
  return path;
}

Json FileResolver::WriteRef(const Object* target) {
  if (!target) return nullptr;
  auto* component = dynamic_cast<const Component*>(target);
  // A target that is not a Component must be a GameObject, as the static_cast does not check it.
  const GameObject& object = component ? component->GetGameObject() : static_cast<const GameObject&>(*target);
  Json reference = Json::object();
  if (InFile(object)) {
    reference["path"] = PathInFile(object);
  } else {
    GameObject& top = object.GetTransform().GetRoot().GetGameObject();
    const std::string* asset = loader_ ? loader_->TemplatePath(top) : nullptr;
    if (!asset) {
      Log::Warning("a reference to '", object.GetName(), "' outside the file and its templates is written as null");
      return nullptr;
    }
    reference["asset"] = *asset;
    // A temporary resolver rooted at the template makes PathInFile count from there, as
    // ReadInTemplate does.
    FileResolver inTemplate(loader_);
    inTemplate.SetRoot(top);
    if (&top != &object) reference["path"] = inTemplate.PathInFile(object);
  }
  if (!component) return reference;
  // Must come before the registry lookup, mirroring the special case in PickComponent.
  if (component == &object.GetTransform()) {
    reference["component"] = "Transform";
    return reference;
  }
  const std::string* type = ComponentRegistry::Instance().NameOf(*component);
  if (!type) {
    Log::Warning("a reference to an unregistered component of '", object.GetName(), "' is written as null");
    return nullptr;
  }
  reference["component"] = *type;
  // Counts the components of the same type ahead of this one, which is the number PickComponent
  // counts down. A second "Collider" gets 1; a first one gets 0, which is left out because reading
  // defaults to it.
  int index = 0;
  for (auto& each : object.GetComponents()) {
    if (each.get() == component) break;
    const std::string* name = each.get() == &object.GetTransform() ? nullptr : ComponentRegistry::Instance().NameOf(*each);
    if (name && *name == *type) ++index;
  }
  if (index > 0) reference["index"] = index;
  return reference;
}

}  // namespace engine
