/*
 * Switches a behaviour on and off and hands its routines to the world's scheduler. SetEnabled
 * updates the cached active state before it calls into the world, so callbacks already see the new
 * value.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::RefreshActiveAndEnabled() {
  activeAndEnabled_ = enabled_ && gameObject_ && gameObject_->IsActiveInHierarchy();
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  RefreshActiveAndEnabled();
  // Under an inactive object only the flag changes, with no callbacks.
  if (!gameObject_ || !gameObject_->IsActiveInHierarchy()) return;
  World& world = GetWorld();
  if (enabled) {
    world.Activate(*this);
  } else if (enableCalled_) {
    // Cleared before OnDisable runs, so code there that switches the behaviour again finds the
    // state settled.
    enableCalled_ = false;
    world.RefreshRuns(*this);
    OnDisable();
  }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  return GetWorld().GetRoutines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) { handle.Stop(); }

void Behaviour::StopAllRoutines() {
  if (liveRoutines_ > 0) GetWorld().GetRoutines().StopOwnedBy(*this);
}

const Time& Behaviour::GetTime() const { return GetWorld().GetTime(); }

}  // namespace engine
