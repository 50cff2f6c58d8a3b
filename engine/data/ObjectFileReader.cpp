/*
 * Builds in two passes: Build makes each object with its bare components and records them in
 * built_, then ReadFields goes through built_ and fills the fields, so a reference can name an
 * object that comes later in the file. A placed template is turned back into JSON and sent through
 * the same Build. A DataError or Json exception in either pass ends in Abandon, which destroys the
 * roots made so far and throws again. built_ points into the JSON being read, so that document has
 * to stay put until reading ends. Nothing is reset after a success, so a reader serves one file.
 */
#include "engine/data/ObjectFileReader.h"

#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/AssetLoader.h"
#include "engine/data/AssetPath.h"
#include "engine/data/DataLimits.h"
#include "engine/data/FileResolver.h"
#include "engine/data/ObjectFileWriter.h"
#include "engine/data/TransformFields.h"

namespace engine {
namespace {

// An empty prefix stands for the top of the file: "" and "name" give "name", while "objects[0]"
// and "name" give "objects[0].name".
std::string Member(const std::string& prefix, const std::string& name) {
  return prefix.empty() ? name : prefix + "." + name;
}

// For example "objects[0]", "children" and 2 give "objects[0].children[2]".
std::string Element(const std::string& prefix, const char* name, size_t index) {
  return Member(prefix, name) + "[" + std::to_string(index) + "]";
}

// The member if present, checked to be of the wanted kind; null when absent.
const Json* Optional(const Json& entry, const char* name, Json::value_t kind, const char* expected,
                     const std::string& prefix) {
  auto it = entry.find(name);
  // Only a missing key counts as absent. A member given as null is found here and then fails the
  // kind check below.
  if (it == entry.end()) return nullptr;
  bool matches = kind == Json::value_t::string ? it->is_string()
                 : kind == Json::value_t::boolean ? it->is_boolean()
                 : kind == Json::value_t::array   ? it->is_array()
                                                  : it->is_object();
  if (!matches) FieldVisitor::Fail(Member(prefix, name), expected, *it);
  return &*it;
}

void RequireObject(const Json& entry, const std::string& member) {
  if (entry.is_object()) return;
  // The top of the file has no member path to put in the message, so it gets its own wording.
  if (member.empty()) throw DataError("expected an object at the top of the file");
  FieldVisitor::Fail(member, "an object", entry);
}

}  // namespace

ObjectFileReader::ObjectFileReader(World& world, AssetLoader* loader, std::string fileName)
    : world_(world), loader_(loader), fileName_(std::move(fileName)) {}

ObjectFileReader::~ObjectFileReader() = default;

GameObject& ObjectFileReader::ReadTemplate(const Json& file) {
  // Set before Build, which picks between live objects and templates by this flag.
  live_ = false;
  try {
    GameObject& root = Build(file, nullptr, "", 0);
    FileResolver resolver(loader_);
    resolver.SetRoot(root);
    // Runs only after Build has returned: the resolver needs the root, and the objects its paths
    // lead to must already exist.
    ReadFields(resolver);
    return root;
  } catch (const DataError& error) {
    // Abandon never returns, which is why no return follows the handlers.
    Abandon(error);
  } catch (const Json::exception& error) {  // a field codec that took a value without checking its kind
    Abandon(DataError(error.what()));
  }
}

std::vector<GameObject*> ObjectFileReader::ReadScene(const Json& file) {
  live_ = true;
  try {
    RequireObject(file, "");
    auto objects = file.find("objects");
    if (objects == file.end()) throw DataError("member 'objects': missing; a scene lists its root objects there");
    if (!objects->is_array()) FieldVisitor::Fail("objects", "an array", *objects);
    for (size_t i = 0; i < objects->size(); ++i) Build((*objects)[i], nullptr, Element("", "objects", i), 0);
    FileResolver resolver(loader_);
    // Build has put each parentless object in roots_, in the order of "objects", so references can
    // cross from one root to another.
    resolver.SetSceneRoots(roots_);
    ReadFields(resolver);
  } catch (const DataError& error) {
    Abandon(error);
  } catch (const Json::exception& error) {
    Abandon(DataError(error.what()));
  }
  // Every part exists and holds its fields: only now do the roots wake. A waking part may
  // destroy another root, so they are held by reference.
  std::vector<Ref<GameObject>> roots(roots_.begin(), roots_.end());
  // roots and rootActive_ share their indices, so a root that has gone is skipped, not removed. If
  // waking root 0 destroys root 2, roots[2] is null when its turn comes.
  for (size_t i = 0; i < roots.size(); ++i) {
    if (roots[i]) roots[i]->SetActive(rootActive_[i]);
  }
  // Gathered in a second loop because a root that wakes late may destroy one that woke before it.
  std::vector<GameObject*> alive;
  for (auto& root : roots) {
    if (root) alive.push_back(root.Get());
  }
  return alive;
}

GameObject& ObjectFileReader::Build(const Json& entry, Transform* parent, const std::string& member, int depth) {
  // Roots are at depth 0, so a child at exactly kMaxChildDepth is still accepted. A placed
  // template carries on from the depth of its entry, so its own children count towards the same
  // limit.
  if (depth > DataLimits::kMaxChildDepth) {
    throw DataError("member '" + member + "': children nest deeper than " + std::to_string(DataLimits::kMaxChildDepth) +
                    " levels");
  }
  // Tested before the object is made, so a file may hold exactly kMaxObjectsPerFile objects. Those
  // that come from placed templates are in built_ too and count.
  if (built_.size() >= DataLimits::kMaxObjectsPerFile) {
    throw DataError("member '" + member + "': the file makes more than " +
                    std::to_string(DataLimits::kMaxObjectsPerFile) + " objects");
  }
  RequireObject(entry, member);
  // BuildInstance comes back to Build with the template's written form. The writer puts no
  // "template" member in it, so that second call takes the ordinary path below.
  if (entry.contains("template")) return BuildInstance(entry, parent, member, depth);
  const Envelope envelope = ReadEnvelope(entry, member, false);
  const Json* name = Get(envelope, EnvelopeMember::Name);
  const Json* active = Get(envelope, EnvelopeMember::Active);
  const Json* children = Get(envelope, EnvelopeMember::Children);

  std::string objectName = name ? name->get<std::string>() : "GameObject";
  GameObject& object = live_ ? world_.CreateGameObject(objectName, parent) : world_.CreateTemplate(objectName, parent);
  // An entry without "active" is active.
  bool activeSelf = !active || active->get<bool>();
  // Recorded before components and children are added, so that Abandon can find the tree if one of
  // them fails.
  if (!parent) {
    roots_.push_back(&object);
    rootActive_.push_back(activeSelf);
  }
  // A live root stays inactive until the whole file is read; below it nothing wakes early.
  object.SetActive(live_ && !parent ? false : activeSelf);
  // The parent goes in before its children, so ReadFields fills objects from the top down.
  built_.push_back({&entry, envelope, member, &object, {}});
  // Has to finish before the children are built: their push_back calls may move the contents of
  // built_ and leave this reference dangling.
  if (Get(envelope, EnvelopeMember::Components)) AddComponents(built_.back());
  if (children) {
    for (size_t i = 0; i < children->size(); ++i) {
      Build((*children)[i], &object.GetTransform(), Element(member, EnvelopeName(EnvelopeMember::Children), i), depth + 1);
    }
  }
  return object;
}

// A template placed in the file: built from the template's written form, with the entry's
// name, flag and transform members in place of the template's. References inside it keep
// their paths from the template's root.
GameObject& ObjectFileReader::BuildInstance(const Json& entry, Transform* parent, const std::string& member,
                                            int depth) {
  std::string templateMember = Member(member, "template");
  const Json* path = Optional(entry, "template", Json::value_t::string, "an asset path", member);
  const Envelope envelope = ReadEnvelope(entry, member, true);
  GameObject* source = nullptr;
  try {
    // Build comes here only when "template" is present, and Optional has thrown if it is not a
    // string, so path is not null.
    CheckAssetPath(path->get_ref<const std::string&>());
    if (!loader_) throw DataError("other files cannot be read here");
    // May read another file with a reader of its own, which can place further templates in turn.
    source = &loader_->LoadTemplate(path->get<std::string>());
  } catch (const DataError& error) {
    // Puts the placing member in front of the inner message, giving for example "member
    // 'objects[1].template': other files cannot be read here".
    throw DataError("member '" + templateMember + "': " + error.what());
  }
  // The overrides below change this written copy and leave the shared template alone. A deque
  // keeps its elements in place as more are added at the end, which matters because built_ holds
  // pointers into them.
  Json& placed = instances_.emplace_back(WriteObjectFile(*source, loader_));
  for (const EnvelopeMember given : {EnvelopeMember::Name, EnvelopeMember::Active}) {
    if (const Json* value = Get(envelope, given)) placed[EnvelopeName(given)] = *value;
  }
  if (const Json* transform = Get(envelope, EnvelopeMember::Transform)) {
    // Merged key by key: an entry that gives only "localPosition" keeps the template's rotation
    // and scale.
    for (auto& [key, value] : transform->items()) placed[EnvelopeName(EnvelopeMember::Transform)][key] = value;
  }
  size_t first = built_.size();
  GameObject& object = Build(placed, parent, member, depth);
  // Marks the whole instance, root included. If built_ held 4 entries before and the instance made
  // 3, entries 4 to 6 get this scope.
  for (size_t i = first; i < built_.size(); ++i) built_[i].scope = &object;
  return object;
}

// Attaches components without reading their fields. One is added for each list element or the file
// fails, so components[i] always belongs to element i, which ReadFields relies on.
void ObjectFileReader::AddComponents(Built& built) {
  const Json& list = *Get(built.envelope, EnvelopeMember::Components);
  auto& registry = ComponentRegistry::Instance();
  for (size_t i = 0; i < list.size(); ++i) {
    std::string member = Element(built.member, EnvelopeName(EnvelopeMember::Components), i);
    RequireObject(list[i], member);
    const Json* type = Optional(list[i], "type", Json::value_t::string, "a component type name", member);
    if (!type) throw DataError("member '" + Member(member, "type") + "': missing; it names the component type");
    const std::string& typeName = type->get_ref<const std::string&>();
    // The object has a transform already, and its values come from the envelope.
    if (typeName == "Transform") {
      throw DataError("member '" + Member(member, "type") + "': the transform is given as the object's \"transform\"");
    }
    std::unique_ptr<Component> component = registry.Create(typeName);
    if (!component) throw DataError("member '" + Member(member, "type") + "': unknown component type '" + typeName + "'");
    // The object takes ownership; built keeps a plain pointer for the second pass.
    built.components.push_back(&built.object->AddComponent(std::move(component)));
  }
}

void ObjectFileReader::ReadFields(FileResolver& fileResolver) {
  for (const Built& built : built_) {
    // Parts of a placed template look up paths from the instance's root, all others from the
    // file's root or roots.
    FileResolver& resolver = built.scope ? ScopeResolver(*built.scope) : fileResolver;
    if (const Json* transform = Get(built.envelope, EnvelopeMember::Transform)) {
      // The visitor takes a mutable Json because the same class also writes; the mode here is
      // Read.
      FieldVisitor visitor(FieldVisitor::Mode::Read, const_cast<Json&>(*transform), &resolver,
                           Member(built.member, EnvelopeName(EnvelopeMember::Transform)));
      TransformFields(built.object->GetTransform(), visitor);
    }
    const Json* list = Get(built.envelope, EnvelopeMember::Components);
    for (size_t i = 0; i < built.components.size(); ++i) {
      ReadComponent((*list)[i], *built.components[i], Element(built.member, EnvelopeName(EnvelopeMember::Components), i),
                    resolver);
    }
  }
}

FileResolver& ObjectFileReader::ScopeResolver(GameObject& instance) {
  // Indexing adds a null entry the first time an instance is seen, so all parts of one instance
  // share the resolver made below.
  std::unique_ptr<FileResolver>& resolver = scopes_[&instance];
  if (!resolver) {
    resolver = std::make_unique<FileResolver>(loader_);
    resolver->SetRoot(instance);
  }
  return *resolver;
}

void ObjectFileReader::ReadComponent(const Json& entry, Component& component, const std::string& member,
                                     FileResolver& resolver) {
  // Without "enabled" the component keeps the state it was created with.
  if (const Json* enabled = Optional(entry, "enabled", Json::value_t::boolean, "true or false", member)) {
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (!behaviour) {
      // AddComponents has already checked that "type" is there and is a string, so it can be read
      // directly.
      throw DataError("member '" + Member(member, "enabled") + "': a '" + entry["type"].get<std::string>() +
                      "' has no enabled flag");
    }
    behaviour->SetEnabled(enabled->get<bool>());
  }
  if (const Json* fields = Optional(entry, "fields", Json::value_t::object, "an object", member)) {
    FieldVisitor visitor(FieldVisitor::Mode::Read, const_cast<Json&>(*fields), &resolver, Member(member, "fields"));
    ComponentFields(component, visitor);
  }
}

void ObjectFileReader::Abandon(const DataError& error) {
  // Held by Ref so that a root destroyed along with an earlier one is skipped.
  std::vector<Ref<GameObject>> made(roots_.begin(), roots_.end());
  for (auto& root : made) {
    if (root) world_.DestroyImmediate(*root);
  }
  roots_.clear();
  rootActive_.clear();
  built_.clear();
  scopes_.clear();
  instances_.clear();
  // Each file adds its own name, so a failure inside a placed template reads from the outside in:
  // "Scenes/A.json: member 'objects[0].template': Props/B.json: ...".
  throw DataError(fileName_ + ": " + error.what());
}

}  // namespace engine
