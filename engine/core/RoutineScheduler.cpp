#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
  for (auto& state : routines_) {
    if (!state->finished && state->handle) state->handle.destroy();
    state->finished = true;
  }
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
  return RoutineHandle(StartNested(owner, std::move(routine)));
}

std::shared_ptr<RoutineState> RoutineScheduler::NewState() {
  return std::allocate_shared<RoutineState>(BlockPoolAllocator<RoutineState>());
}

std::shared_ptr<RoutineState> RoutineScheduler::StartNested(Behaviour& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return nullptr;
  std::shared_ptr<RoutineState> state = NewState();
  state->scheduler = this;
  state->owner = &owner;
  state->handle = handle;
  handle.promise().state = state;
  routines_.push_back(state);
  ++owner.liveRoutines_;
  Resume(state);
  return state;
}

void RoutineScheduler::Park(RoutineState& state, RoutineWait wait, double seconds) {
  state.wait = wait;
  state.wakeTime = time_.time + seconds;
  state.parkPass = pass_;
  state.parkFrame = time_.frameCount;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
  state->wait = RoutineWait::None;
  state->running = true;
  state->handle.resume();
  state->running = false;
  if (state->handle.done() || state->stopRequested) Finish(*state, !state->stopRequested);
}

void RoutineScheduler::Stop(RoutineState& state) {
  if (state.finished) return;
  if (state.running) {
    state.stopRequested = true;  // its frame is on the stack; end it when it next suspends
    return;
  }
  Finish(state, false);
}

void RoutineScheduler::Finish(RoutineState& state, bool resumeWaiters) {
  if (state.finished) return;
  state.finished = true;
  state.handle.destroy();
  state.handle = {};
  if (state.owner) --state.owner->liveRoutines_;
  state.owner = nullptr;
  sweepNeeded_ = true;
  auto waiters = std::move(state.waiters);
  for (auto& weak : waiters) {
    auto waiter = weak.lock();
    if (!waiter || waiter->finished || waiter->wait != RoutineWait::Routine) continue;
    if (resumeWaiters) {
      Resume(waiter);
    } else {
      Park(*waiter, RoutineWait::NextFrame);  // a stopped routine releases its waiters next frame
    }
  }
}

void RoutineScheduler::StopOwnedBy(const Behaviour& owner) {
  if (owner.liveRoutines_ == 0) return;
  // Only a sweep takes routines out of the list, so indexing it is safe while stops run code.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineState& state = *routines_[i];
    if (state.owner == &owner) Stop(state);
  }
}

bool RoutineScheduler::IsDue(const RoutineState& state, RoutineWait wait) const {
  if (state.finished || state.running || state.wait != wait || state.parkPass >= pass_) return false;
  switch (wait) {
    case RoutineWait::NextFrame: return state.parkFrame < time_.frameCount;
    case RoutineWait::Seconds: return state.parkFrame < time_.frameCount && time_.time >= state.wakeTime;
    default: return true;
  }
}

void RoutineScheduler::ResumeWhere(RoutineWait wait) {
  ++pass_;
  // Only the sweep below takes routines out, so the ones there at the start stay in place;
  // those started meanwhile are appended and wait for the next pass. No copy of the list.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    const RoutineState& listed = *routines_[i];
    if (!IsDue(listed, wait) && !(wait == RoutineWait::NextFrame && IsDue(listed, RoutineWait::Seconds))) continue;
    std::shared_ptr<RoutineState> state = routines_[i];  // the list may grow while it runs
    Resume(state);
  }
  if (sweepNeeded_) Sweep();
}

void RoutineScheduler::ResumeFrameWaits() { ResumeWhere(RoutineWait::NextFrame); }
void RoutineScheduler::ResumeEndOfFrameWaits() { ResumeWhere(RoutineWait::EndOfFrame); }
void RoutineScheduler::ResumePhysicsWaits() { ResumeWhere(RoutineWait::PhysicsStep); }

size_t RoutineScheduler::RunningCount() const {
  return std::count_if(routines_.begin(), routines_.end(), [](auto& s) { return !s->finished; });
}

void RoutineScheduler::Sweep() {
  std::erase_if(routines_, [](const auto& state) { return state->finished; });
  sweepNeeded_ = false;
}

}  // namespace engine
