/*
 * Owns the game objects and systems and drives them frame by frame. Step advances the clocks, runs
 * the physics steps that are due, then the starts, updates, late updates and rendering, with
 * waiting routines resumed in between. Behaviours sit in one list per pass beside a run flag,
 * which Activate, Deactivate and the start pass keep current. Callbacks may create or destroy
 * things in the middle of a pass, so the pass lists are walked by index, emptied slots stay as
 * holes, and queued destruction and compaction wait for the end of the frame.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

namespace engine {

World::World(uint64_t seed) : random_(seed) {}

// Roots go first with their trees, then objects the root list never held, such as templates
// without a parent. Systems are dropped after them, so they are still there while the objects'
// OnDestroy callbacks run.
World::~World() {
  sceneRequested_ = false;
  while (!roots_.empty()) DestroyImmediate(roots_.back()->GetGameObject());
  while (!objects_.empty()) DestroyImmediate(*objects_.back());
  // In order, each out of the list before it goes, so none finds another already gone.
  for (auto& system : systems_) {
    ++systemsVersion_;
    system.reset();
  }
  systems_.clear();
}

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), false)));
  GameObject& object = *objects_.back();
  object.worldIndex_ = objects_.size() - 1;
  // Listed as a root even when a parent is given: SetParent then reports a former root, and
  // OnParentChanged erases the entry it expects to find here.
  roots_.push_back(&object.GetTransform());
  if (parent) object.GetTransform().SetParent(parent, false);
  object.RefreshActiveInHierarchy();
  return object;
}

// Links the parent directly instead of through SetParent, so no hierarchy change is reported. A
// template without a parent is in objects_ but not in roots_, so Find and scene changes, which
// walk the roots, pass it by.
GameObject& World::CreateTemplate(std::string name, Transform* parent) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), true)));
  GameObject& object = *objects_.back();
  object.worldIndex_ = objects_.size() - 1;
  if (parent) {
    object.transform_->parent_ = parent;
    parent->children_.PushBack(object.transform_);
  }
  return object;
}

void World::OnParentChanged(Transform& transform, bool wasRoot) {
  if (transform.GetGameObject().IsTemplate()) return;
  ++hierarchyVersion_;
  bool isRoot = transform.GetParent() == nullptr;
  if (wasRoot && !isRoot) {
    roots_.erase(std::find(roots_.begin(), roots_.end(), &transform));
  } else if (!wasRoot && isRoot) {
    roots_.push_back(&transform);
  }
}

int World::RootIndex(const Transform& transform) const {
  auto it = std::find(roots_.begin(), roots_.end(), &transform);
  return it == roots_.end() ? 0 : static_cast<int>(it - roots_.begin());
}

void World::Register(Component& component) {
  if (auto* behaviour = ComponentCast<Behaviour>(&component)) {
    for (size_t pass = 0; pass < kPassCount; ++pass) {
      behaviour->passIndex_[pass] = passes_[pass].behaviours.size();
      passes_[pass].behaviours.push_back(behaviour);
      passes_[pass].runs.push_back(0);
    }
  }
}

void World::Activate(Component& component) {
  if (!component.awoken_) {
    component.awoken_ = true;
    component.Awake();
  }
  if (component.enableCalled_ || !component.IsEnabledSelf() || component.IsDestroyed()) return;
  if (!component.gameObject_->IsActiveInHierarchy()) return;
  // Set before OnEnable, so a nested Activate returns early and a nested Deactivate knows that
  // OnDisable is owed.
  component.enableCalled_ = true;
  auto* behaviour = ComponentCast<Behaviour>(&component);
  if (behaviour) RefreshRuns(*behaviour);
  component.OnEnable();
  if (behaviour && !behaviour->started_) QueueStart(*behaviour);
}

void World::Deactivate(Component& component) {
  auto* behaviour = ComponentCast<Behaviour>(&component);
  if (behaviour) behaviour->StopAllRoutines();
  if (!component.enableCalled_) return;
  component.enableCalled_ = false;
  if (behaviour) RefreshRuns(*behaviour);
  component.OnDisable();
}

void World::QueueStart(Behaviour& behaviour) {
  if (behaviour.startQueued_) return;
  behaviour.startQueued_ = true;
  startQueue_.emplace_back(&behaviour);
}

void World::RunStartPass() {
  // Indexing on purpose: behaviours made during this pass are started in it too.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Behaviour* behaviour = startQueue_[i].Get();
    if (!behaviour) continue;
    behaviour->startQueued_ = false;
    // One disabled before its Start is dropped from the queue here; its next Activate queues it
    // again, as started_ is still false.
    if (behaviour->started_ || !behaviour->IsActiveAndEnabled()) continue;
    // Set before Start, so that disabling and enabling again inside it does not queue a second
    // one. Nothing here touches the behaviour afterwards, as Start may destroy it.
    behaviour->started_ = true;
    RefreshRuns(*behaviour);
    behaviour->Start();
  }
  startQueue_.clear();
}

void World::RunPass(Pass pass) {
  static constexpr void (Behaviour::*kCallbacks[kPassCount])() = {&Behaviour::Update, &Behaviour::LateUpdate,
                                                                  &Behaviour::FixedUpdate};
  static constexpr uint8_t kSkips[kPassCount] = {Behaviour::kSkipsUpdate, Behaviour::kSkipsLateUpdate,
                                                 Behaviour::kSkipsFixedUpdate};
  PassList& list = passes_[pass];
  const size_t count = list.behaviours.size();  // made during the pass: not before their Start
  for (size_t i = 0; i < count; ++i) {
    // Read afresh for each slot, so a behaviour disabled or destroyed earlier in this pass is not
    // called.
    if (!list.runs[i]) continue;
    Behaviour* behaviour = list.behaviours[i];
    (behaviour->*kCallbacks[pass])();
    // Still listed means still alive; the empty callback marked it, so it leaves the pass.
    if (list.behaviours[i] == behaviour && (behaviour->skipped_ & kSkips[pass])) {
      list.behaviours[i] = nullptr;
      list.runs[i] = 0;
      ++list.holes;
    }
  }
}

void World::BeginStep(float frameSeconds) {
  stepBegun_ = true;
  ++time_.frameCount;
  float frame = std::clamp(frameSeconds, 0.0f, Time::kMaximumDeltaTime);
  time_.unscaledDeltaTime = frame;
  time_.deltaTime = frame * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += frame;

  // A scene asked for between frames (the first one, before any frame) is there for this frame,
  // so the first frame drawn already shows it.
  if (sceneRequested_) BuildRequestedScene();
}

void World::Step(float frameSeconds) {
  if (!stepBegun_) BeginStep(frameSeconds);
  stepBegun_ = false;
  ForEachSystem([this](WorldSystem& system) { system.BeginFrame(*this); });
  RunPhysicsSteps();

  RunStartPass();
  RunPass(kUpdatePass);
  routines_.ResumeFrameWaits();
  ForEachSystem([this](WorldSystem& system) { system.AfterUpdate(*this, time_.deltaTime); });
  RunPass(kLateUpdatePass);
  ForEachSystem([this](WorldSystem& system) { system.Render(*this); });
  routines_.ResumeEndOfFrameWaits();

  // What was queued during the frame stays alive through rendering and the end-of-frame routines.
  // Compaction comes last because destruction leaves holes in the pass lists and no pass is
  // running by then.
  DestroyQueued();
  if (sceneRequested_) BuildRequestedScene();
  CompactBehaviours();
}

void World::StepFrames(int frames, float frameSeconds) {
  for (int i = 0; i < frames; ++i) Step(frameSeconds);
}

void World::RunPhysicsSteps() {
  if (time_.timeScale <= 0.0f) return;
  // Counting whole steps keeps the schedule free of accumulated rounding.
  const auto due = static_cast<uint64_t>(std::floor(time_.time / time_.fixedDeltaTime + 1e-6));
  const float frameDelta = time_.deltaTime;
  while (time_.physicsStepCount < due) {
    ++time_.physicsStepCount;
    time_.fixedTime = static_cast<double>(time_.physicsStepCount) * time_.fixedDeltaTime;
    time_.inPhysicsStep = true;
    time_.deltaTime = time_.fixedDeltaTime;
    RunStartPass();
    RunPass(kFixedUpdatePass);
    ForEachSystem([this](WorldSystem& system) { system.PhysicsStep(*this, time_.fixedDeltaTime); });
    routines_.ResumePhysicsWaits();
    time_.inPhysicsStep = false;
    time_.deltaTime = frameDelta;
  }
}

void World::Destroy(GameObject& object) {
  if (object.IsDestroyed() || object.destroyQueued_) return;
  object.destroyQueued_ = true;
  destroyQueue_.emplace_back(&object);
}

void World::Destroy(Component& component) {
  if (ComponentCast<Transform>(&component)) {
    Log::Warning("a transform cannot be destroyed; destroy its game object instead");
    return;
  }
  componentDestroyQueue_.emplace_back(&component);
}

// RunPass looks only at the flags written here, so a change of started_ or enableCalled_ must be
// followed by this call.
void World::RefreshRuns(Behaviour& behaviour) {
  // Owing OnDisable means enabled on an active object.
  const uint8_t runs = behaviour.started_ && behaviour.enableCalled_;
  for (size_t pass = 0; pass < kPassCount; ++pass) {
    PassList& list = passes_[pass];
    const size_t index = behaviour.passIndex_[pass];
    // A behaviour that left a pass keeps its old index, which may now lie past the end or belong
    // to another, hence both tests.
    if (index < list.behaviours.size() && list.behaviours[index] == &behaviour) list.runs[index] = runs;
  }
}

void World::ReleaseComponent(Component& component) {
  if (auto* behaviour = ComponentCast<Behaviour>(&component)) {
    behaviour->StopAllRoutines();
    for (size_t pass = 0; pass < kPassCount; ++pass) {
      std::vector<Behaviour*>& listed = passes_[pass].behaviours;
      const size_t index = behaviour->passIndex_[pass];
      if (index < listed.size() && listed[index] == behaviour) {
        // Emptied rather than erased: a pass may be running, and the indices of the others must
        // hold until CompactBehaviours.
        listed[index] = nullptr;
        passes_[pass].runs[index] = 0;
        ++passes_[pass].holes;
      }
    }
  }
}

void World::DestroyImmediate(Component& component) {
  if (component.IsDestroyed()) return;
  if (ComponentCast<Transform>(&component)) {
    Log::Warning("a transform cannot be destroyed; destroy its game object instead");
    return;
  }
  Deactivate(component);
  if (component.awoken_) component.OnDestroy();
  ReleaseComponent(component);
  auto& list = component.gameObject_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &component; });
  if (it != list.end()) list.erase(it);
}

void World::DestroyImmediate(GameObject& object) {
  if (object.IsDestroyed()) return;
  Transform& top = object.GetTransform();
  // Disable first so every OnDisable runs before any OnDestroy, as on deactivation.
  if (object.IsActiveInHierarchy()) {
    object.activeSelf_ = false;
    object.RefreshActiveInHierarchy();
  }
  // A destruction within an OnDestroy below finds the kept list taken and makes its own.
  std::vector<GameObject*> doomed = std::move(doomed_);
  doomed.clear();
  top.ForEachInHierarchy([&](Transform& t) { doomed.push_back(&t.GetGameObject()); });
  for (GameObject* each : doomed) {
    for (size_t i = 0; i < each->components_.size(); ++i) {
      Component& component = *each->components_[i];
      if (component.awoken_ && !component.IsDestroyed()) component.OnDestroy();
      ReleaseComponent(component);
    }
  }
  // Marked only after the loop above, so the OnDestroy callbacks still find the rest of the tree
  // unmarked.
  for (GameObject* each : doomed) {
    for (auto& component : each->components_) component->MarkDestroyed();
    each->MarkDestroyed();
  }
  bool wasRoot = top.parent_ == nullptr;
  top.DetachFromParent();
  if (wasRoot && !object.IsTemplate()) {
    auto it = std::find(roots_.begin(), roots_.end(), &top);
    if (it != roots_.end()) roots_.erase(it);
  }
  // Children first, so no parent is freed while a child still points at it.
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
    // Removes without a search by swapping with the last: of A, B, C, dropping A puts C at 0 with
    // worldIndex_ 0, and the pop frees A. For the last object the swap is with itself.
    size_t index = (*it)->worldIndex_;
    std::swap(objects_[index], objects_.back());
    objects_[index]->worldIndex_ = index;
    objects_.pop_back();
  }
  doomed_ = std::move(doomed);
}

// Indexed loops take in what callbacks queue meanwhile. Components go first, so one queued while
// the objects are being destroyed waits for the next frame.
void World::DestroyQueued() {
  for (size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
    if (Component* component = componentDestroyQueue_[i].Get()) DestroyImmediate(*component);
  }
  componentDestroyQueue_.clear();
  for (size_t i = 0; i < destroyQueue_.size(); ++i) {
    if (GameObject* object = destroyQueue_[i].Get()) DestroyImmediate(*object);
  }
  destroyQueue_.clear();
}

void World::DontDestroyOnLoad(GameObject& object) {
  GameObject& root = object.GetTransform().GetRoot().GetGameObject();
  root.survivesSceneLoad_ = true;
}

void World::LoadScene(std::string name) {
  requestedScene_ = std::move(name);
  sceneRequested_ = true;
}

void World::BuildRequestedScene() {
  // Cleared first, so a LoadScene call from the scene builder stays requested and is built at the
  // next check.
  sceneRequested_ = false;
  // Gathered beforehand because each destruction edits roots_; the references are tested again
  // since one destruction may take others along.
  std::vector<Ref<GameObject>> leaving;
  for (Transform* root : roots_) {
    GameObject& object = root->GetGameObject();
    if (!object.SurvivesSceneLoad()) leaving.emplace_back(&object);
  }
  for (auto& object : leaving) {
    if (object) DestroyImmediate(*object);
  }
  ForEachSystem([this](WorldSystem& system) { system.BeforeSceneLoad(*this); });
  sceneName_ = requestedScene_;
  ++sceneLoadCount_;
  if (sceneBuilder_) {
    sceneBuilder_(*this, sceneName_);
  } else {
    Log::Error("no scene builder is set; scene '", sceneName_, "' stays empty");
  }
}

// Moves the survivors down in order: A, hole, C becomes A, C, and C's index turns from 2 to 1.
// Must not run within a pass, whose loop relies on fixed positions.
void World::CompactBehaviours() {
  for (size_t pass = 0; pass < kPassCount; ++pass) {
    PassList& list = passes_[pass];
    if (list.holes == 0) continue;
    size_t kept = 0;
    for (size_t i = 0; i < list.behaviours.size(); ++i) {
      if (!list.behaviours[i]) continue;
      list.behaviours[kept] = list.behaviours[i];
      list.runs[kept] = list.runs[i];
      list.behaviours[kept]->passIndex_[pass] = kept;
      ++kept;
    }
    list.behaviours.resize(kept);
    list.runs.resize(kept);
    list.holes = 0;
  }
}

// A plain name is sought through each root's whole tree; a path such as A/B needs a root A and
// then goes through Transform::Find. Only active objects count, and another root named A is tried
// when the first leads nowhere.
GameObject* World::Find(std::string_view nameOrPath) const {
  size_t slash = nameOrPath.find('/');
  for (Transform* root : roots_) {
    GameObject& object = root->GetGameObject();
    if (slash != std::string_view::npos) {
      if (object.GetName() != nameOrPath.substr(0, slash)) continue;
      Transform* found = root->Find(nameOrPath.substr(slash + 1));
      if (found && found->GetGameObject().IsActiveInHierarchy()) return &found->GetGameObject();
      continue;
    }
    GameObject* match = nullptr;
    root->ForEachInHierarchy([&](Transform& t) {
      if (!match && t.GetGameObject().IsActiveInHierarchy() && t.GetGameObject().GetName() == nameOrPath)
        match = &t.GetGameObject();
    });
    if (match) return match;
  }
  return nullptr;
}

}  // namespace engine
