/*
 * Clones an object tree in two passes. The first creates the objects and components, the second
 * copies field values, so a reference can point at a part that comes later in the tree.
 * CloneResolver links the passes: it numbers the source parts and finds the clone's part by the
 * same numbers, which requires both trees to keep the same object and component order. The root
 * stays inactive until the fields are copied and the parent and any given pose are set.
 */
#include "engine/data/Instantiate.h"

#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/AssetLoader.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TransformFields.h"

namespace engine {
namespace {

// Names every object of the source tree by (object index, component index), so a reference
// into the tree is read back as the matching part of the clone.
class CloneResolver final : public ObjectResolver {
 public:
  explicit CloneResolver(const GameObject& root) {
    // The walk must reach parents before their children, because BuildSkeleton creates clones in
    // this order and looks up the parent's clone each time. The const_cast is there only to walk
    // the tree; nothing in it is changed.
    const_cast<GameObject&>(root).GetTransform().ForEachInHierarchy([&](Transform& t) {
      GameObject& object = t.GetGameObject();
      int index = static_cast<int>(sources.size());
      sources.push_back(&object);
      // Component index -1 stands for the object itself. The second component of the third object
      // gets {2, 1}.
      slots[&object] = {index, -1};
      auto& components = object.GetComponents();
      for (size_t c = 0; c < components.size(); ++c) slots[components[c].get()] = {index, static_cast<int>(c)};
    });
  }

  Json WriteRef(const Object* target) override {
    if (!target) return nullptr;
    // A part of the tree is written as a pair and an outside object as a single integer; ReadRef
    // tells the two apart by that type.
    if (auto it = slots.find(target); it != slots.end()) return Json::array({it->second.first, it->second.second});
    outside.push_back(const_cast<Object*>(target));
    return static_cast<int64_t>(outside.size() - 1);
  }

  Object* CopyRef(Object* target) override {
    // Translates a pointer directly, without JSON. Null is in no slot, so it comes back unchanged
    // like an outside object.
    if (auto it = slots.find(target); it != slots.end()) return PartOf(it->second);
    return target;
  }

  Object* ReadRef(const Json& value) override {
    if (value.is_number_integer()) return outside.at(value.get<size_t>());
    return PartOf({value[0].get<int>(), value[1].get<int>()});
  }

  // Clones share the asset the original refers to, loaded or not.
  Json WriteAsset(const AssetSlot& asset) override {
    // The JSON carries only a position in this list. The list lives as long as the resolver and is
    // not emptied between components, so positions stay valid for the whole clone.
    assets.push_back(asset);
    return static_cast<int64_t>(assets.size() - 1);
  }
  AssetSlot ReadAsset(const Json& value, const AssetType&) override { return assets.at(value.get<size_t>()); }

  // Clones share shared values too, so large authored data is never copied per clone.
  bool SharesValues() const override { return true; }
  Json WriteShared(std::shared_ptr<void> value) override {
    shared.push_back(std::move(value));
    return static_cast<int64_t>(shared.size() - 1);
  }
  std::shared_ptr<void> ReadShared(const Json& value) override { return shared.at(value.get<size_t>()); }

  Transform& CloneOf(const GameObject& source) {
    // Throws when the source is not in the tree or its clone has not been created yet.
    return clones.at(static_cast<size_t>(slots.at(&source).first))->GetTransform();
  }

  std::vector<GameObject*> sources;
  std::vector<GameObject*> clones;

 private:
  // The clone's object (component -1) or component at a slot of the source tree.
  Object* PartOf(std::pair<int, int> slot) const {
    GameObject* object = clones.at(static_cast<size_t>(slot.first));
    if (slot.second < 0) return object;
    // Relies on the clone holding its components in the same order as the source.
    return object->GetComponents().at(static_cast<size_t>(slot.second)).get();
  }

  std::unordered_map<const Object*, std::pair<int, int>> slots;
  std::vector<Object*> outside;
  std::vector<AssetSlot> assets;
  std::vector<std::shared_ptr<void>> shared;
};

bool BuildSkeleton(World& world, CloneResolver& resolver) {
  auto& registry = ComponentRegistry::Instance();
  for (size_t i = 0; i < resolver.sources.size(); ++i) {
    const GameObject& source = *resolver.sources[i];
    // The root is created without a parent even if the original has one; Instantiate attaches it
    // later. For the others the parent's clone is already in the list.
    Transform* parent = i == 0 ? nullptr : &resolver.CloneOf(source.GetTransform().GetParent()->GetGameObject());
    GameObject& clone = world.CreateGameObject(source.GetName(), parent);
    if (i == 0) clone.SetActive(false);  // awaken nothing until every part exists
    // Children take their own active flag at once, since the inactive root above them holds back
    // the whole tree.
    if (i > 0) clone.SetActive(source.IsActiveSelf());
    // Recorded before the components are made, so that CloneInactive can still find the root and
    // destroy it if one of them fails.
    resolver.clones.push_back(&clone);
    auto& components = source.GetComponents();
    // Starts at 1 because a new object already has component 0. CopyFields starts at 0 and fills
    // that one in as well.
    for (size_t c = 1; c < components.size(); ++c) {
      std::unique_ptr<Component> made = registry.CreateLike(*components[c]);
      if (!made) {
        Log::Error("cannot clone '", source.GetName(), "': a component type is not registered (",
                   typeid(*components[c]).name(), ")");
        return false;
      }
      auto* sourceBehaviour = dynamic_cast<const Behaviour*>(components[c].get());
      auto* madeBehaviour = dynamic_cast<Behaviour*>(made.get());
      // The enabled flag is carried over here, before the component is attached.
      if (sourceBehaviour && madeBehaviour) madeBehaviour->SetEnabled(sourceBehaviour->IsEnabled());
      clone.AddComponent(std::move(made));
    }
  }
  return true;
}

// Each component's fields go onto a tape from the original and off it into the clone.
void CopyFields(CloneResolver& resolver) {
  FieldTape tape;
  for (size_t i = 0; i < resolver.sources.size(); ++i) {
    auto& from = resolver.sources[i]->GetComponents();
    auto& to = resolver.clones[i]->GetComponents();
    for (size_t c = 0; c < from.size(); ++c) {
      // One tape serves the whole tree, so it is emptied before each component to keep values from
      // running into the next.
      tape.Clear();
      FieldVisitor keeper(FieldVisitor::Mode::Keep, tape, &resolver);
      ComponentFields(*from[c], keeper);
      FieldVisitor taker(FieldVisitor::Mode::Take, tape, &resolver);
      ComponentFields(*to[c], taker);
    }
  }
}

// The whole clone, its root still inactive.
GameObject* CloneInactive(World& world, const GameObject& original) {
  CloneResolver resolver(original);
  if (!BuildSkeleton(world, resolver)) {
    // The first clone is the root under which the others were created, so the unfinished tree is
    // discarded through it.
    if (!resolver.clones.empty()) world.DestroyImmediate(*resolver.clones.front());
    return nullptr;
  }
  CopyFields(resolver);
  return resolver.clones.front();
}

}  // namespace

GameObject* Instantiate(World& world, const GameObject& original, Transform* parent, bool worldPositionStays) {
  GameObject* root = CloneInactive(world, original);
  if (!root) return nullptr;
  if (parent) root->GetTransform().SetParent(parent, worldPositionStays);
  // Comes last, so the clone becomes active with its fields and parent in place. The clone of an
  // inactive original stays inactive.
  root->SetActive(original.IsActiveSelf());
  return root;
}

GameObject* Instantiate(World& world, const GameObject& original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
  GameObject* root = CloneInactive(world, original);
  if (!root) return nullptr;
  // The local pose need not be preserved in world space, because the next line replaces position
  // and rotation. Setting them after the parent keeps the attachment from shifting them.
  if (parent) root->GetTransform().SetParent(parent, false);
  root->GetTransform().SetPositionAndRotation(position, rotation);
  root->SetActive(original.IsActiveSelf());
  return root;
}

}  // namespace engine
