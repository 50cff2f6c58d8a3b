#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
struct Time;

// A component with an enabled flag and the per-frame callbacks.
class Behaviour : public Component {
 public:
  ~Behaviour() override;

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsEnabledSelf() const override { return enabled_; }
  bool IsActiveAndEnabled() const { return activeAndEnabled_; }

  // Runs the routine at once up to its first wait. It stops when its handle is stopped, this
  // behaviour is destroyed or its object is deactivated; disabling the behaviour alone does not.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  const Time& GetTime() const;

 protected:
  friend class World;
  friend class PhysicsCallbacks;
  virtual void Start() {}
  // Reached only by classes that do not override them: the frame loop then stops calling them.
  virtual void Update() { skipped_ |= kSkipsUpdate; }
  virtual void LateUpdate() { skipped_ |= kSkipsLateUpdate; }
  virtual void FixedUpdate() { skipped_ |= kSkipsFixedUpdate; }

 public:
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

 private:
  friend class GameObject;
  friend class RoutineScheduler;
  static constexpr uint8_t kSkipsUpdate = 1, kSkipsLateUpdate = 2, kSkipsFixedUpdate = 4;
  void RefreshActiveAndEnabled();
  bool enabled_ = true;
  // enabled_ and the game object active in the hierarchy, kept in step by both so that asking
  // (every frame, for many behaviours) reads no game object.
  bool activeAndEnabled_ = false;
  bool started_ = false;
  uint8_t skipped_ = 0;  // the per-frame callbacks this class leaves empty, as found out
  bool startQueued_ = false;
  size_t passIndex_[3] = {};  // where the world's per-frame passes list it
  int liveRoutines_ = 0;
};

}  // namespace engine
