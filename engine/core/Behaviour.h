#pragma once
#include <cstddef>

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
  bool IsActiveAndEnabled() const;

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
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}

 public:
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

 private:
  friend class GameObject;
  friend class RoutineScheduler;
  bool enabled_ = true;
  bool started_ = false;
  bool startQueued_ = false;
  size_t listIndex_ = 0;
  int liveRoutines_ = 0;
};

}  // namespace engine
