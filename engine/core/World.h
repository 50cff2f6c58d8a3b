#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class Behaviour;

// Owns every object of the running game and drives the frame loop.
class World {
 public:
  using SceneBuilder = std::function<void(World&, const std::string& sceneName)>;

  explicit World(uint64_t seed = 1);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
  // An object that is kept for cloning and never runs; it survives scene loads.
  GameObject& CreateTemplate(std::string name, Transform* parent = nullptr);

  // One frame of the given length in seconds (capped at Time::kMaximumDeltaTime).
  void Step(float frameSeconds);
  // The start of the next frame ahead of its Step, as Step would begin it: time advances by
  // frameSeconds and a scene asked for is built. The Step that follows goes on with that frame
  // and its length. Lets a window build its first scene on another thread while it opens.
  void BeginStep(float frameSeconds);
  void StepFrames(int frames, float frameSeconds = 1.0f / 60.0f);

  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  Random& GetRandom() { return random_; }
  RoutineScheduler& GetRoutines() { return routines_; }

  void Destroy(GameObject& object);  // at the end of the frame
  void Destroy(Component& component);
  void DestroyImmediate(GameObject& object);
  void DestroyImmediate(Component& component);
  void DontDestroyOnLoad(GameObject& object);

  // Builds the named scene at the end of the frame (asked for between frames: at the start of
  // the next), after every object that does not survive scene loads is destroyed.
  void LoadScene(std::string name);
  void SetSceneBuilder(SceneBuilder builder) { sceneBuilder_ = std::move(builder); }
  const std::string& GetSceneName() const { return sceneName_; }
  int GetSceneLoadCount() const { return sceneLoadCount_; }
  // Counts every change of a parent or of a sibling order, active objects or not.
  uint64_t GetHierarchyVersion() const { return hierarchyVersion_; }

  template <class T>
  T& AddSystem(std::unique_ptr<T> system) {
    T& added = *system;
    systems_.push_back(std::move(system));
    ++systemsVersion_;
    return added;
  }
  // The first system of that kind. Frames ask for systems often, so the answer is kept per kind
  // until the list of systems changes.
  template <class T>
  T* GetSystem() const {
    const size_t key = SystemKey<T>();
    if (key >= systemCache_.size()) systemCache_.resize(key + 1);
    CachedSystem& cached = systemCache_[key];
    if (cached.version != systemsVersion_) {
      cached.system = nullptr;
      for (auto& system : systems_) {
        if (auto* match = dynamic_cast<T*>(system.get())) {
          cached.system = match;
          break;
        }
      }
      cached.version = systemsVersion_;
    }
    return static_cast<T*>(cached.system);
  }

  const std::vector<Transform*>& GetRoots() const { return roots_; }
  // The first active object with that name (or '/' path from a root), in hierarchy order.
  GameObject* Find(std::string_view nameOrPath) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Transform* root : roots_) {
      if (T* found = root->GetGameObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    for (Transform* root : roots_) {
      auto part = root->GetGameObject().GetComponentsInChildren<T>(includeInactive);
      found.insert(found.end(), part.begin(), part.end());
    }
    return found;
  }
  size_t GetObjectCount() const { return objects_.size(); }

  // Told after an active object moved in the hierarchy (a new parent or sibling order) and after
  // a transform that reports its turns changed its local rotation or scale: what is laid out
  // from the hierarchy (the UI's pointer hits) is kept until then. One listener; null for none.
  using PlacementListener = std::function<void(Transform&)>;
  void SetPlacementListener(PlacementListener listener) { placementListener_ = std::move(listener); }

 private:
  friend class GameObject;
  friend class Transform;
  friend class Behaviour;

  // By index: a system may add another mid-pass (a library made on first use), which a range
  // loop over the growing vector would not survive. The new one takes part from that pass on.
  template <class Call>
  void ForEachSystem(Call&& call) {
    for (size_t i = 0; i < systems_.size(); ++i) call(*systems_[i]);
  }

  void Register(Component& component);
  void Activate(Component& component);
  void Deactivate(Component& component);
  void OnParentChanged(Transform& transform, bool wasRoot);
  void NoteReordered() { ++hierarchyVersion_; }
  void NotePlacement(Transform& transform) {
    if (placementListener_) placementListener_(transform);
  }
  int RootIndex(const Transform& transform) const;
  void QueueStart(Behaviour& behaviour);
  void RunStartPass();
  enum Pass { kUpdatePass, kLateUpdatePass, kFixedUpdatePass, kPassCount };
  void RunPass(Pass pass);
  void RunPhysicsSteps();
  void RefreshRuns(Behaviour& behaviour);
  void ReleaseComponent(Component& component);
  void DestroyQueued();
  void BuildRequestedScene();
  void CompactBehaviours();

  Time time_;
  Random random_;
  RoutineScheduler routines_{time_};
  struct CachedSystem {
    uint64_t version = 0;
    void* system = nullptr;  // the T* GetSystem<T> found
  };
  static size_t NextSystemKey() {
    static std::atomic<size_t> next{0};
    return next++;
  }
  template <class T>
  static size_t SystemKey() {
    static const size_t key = NextSystemKey();
    return key;
  }

  std::vector<std::unique_ptr<WorldSystem>> systems_;
  uint64_t systemsVersion_ = 1;  // grows with every change of systems_
  mutable std::vector<CachedSystem> systemCache_;  // by SystemKey
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
  // Per pass, the behaviours that may do something in it, in creation order: a behaviour leaves
  // a pass once its callback there turns out to be the empty one. Null where one left or went.
  // Beside each, whether it runs now (started, enabled on an active object), so that the walk
  // reads only the behaviours it calls.
  struct PassList {
    std::vector<Behaviour*> behaviours;
    std::vector<uint8_t> runs;
    size_t holes = 0;
  };
  PassList passes_[kPassCount];
  std::vector<Ref<Behaviour>> startQueue_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<GameObject*> doomed_;  // DestroyImmediate's list, kept for the next call
  SceneBuilder sceneBuilder_;
  PlacementListener placementListener_;
  std::string sceneName_;
  std::string requestedScene_;
  bool sceneRequested_ = false;
  bool stepBegun_ = false;
  int sceneLoadCount_ = 0;
  uint64_t hierarchyVersion_ = 0;
};

}  // namespace engine
