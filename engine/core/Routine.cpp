/*
 * Connects co_await to the scheduler: a suspending routine is parked with the kind of wait it
 * asked for, and one that waits for another routine is also listed among that routine's waiters.
 * Waiters are held weakly, so being listed keeps no routine's state alive.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {
namespace {
void ParkWaiter(Routine::Handle waiter, RoutineWait wait, double seconds = 0) {
  RoutineState& state = *waiter.promise().state;
  state.scheduler->Park(state, wait, seconds);
}
}  // namespace

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrowing recovers the exception's type for the log; nothing escapes to whoever resumed the
    // routine.
    throw;
  } catch (const std::exception& error) {
    Log::Error("routine stopped by an exception: ", error.what());
  } catch (...) {
    Log::Error("routine stopped by an unknown exception");
  }
}

Routine::~Routine() {
  // Null after a move or Release, so only the last holder destroys the frame.
  if (handle_) handle_.destroy();
}

bool Routine::await_suspend(Handle waiter) {
  RoutineState& outer = *waiter.promise().state;
  std::shared_ptr<RoutineState> inner = outer.scheduler->StartNested(*outer.owner, std::move(*this));
  // The inner routine may end without ever waiting; returning false then resumes the waiter at
  // once instead of parking it.
  if (!inner || inner->finished) return false;
  inner->waiters.push_back(waiter.promise().state);
  outer.scheduler->Park(outer, RoutineWait::Routine);
  return true;
}

bool RoutineHandle::IsRunning() const {
  auto state = state_.lock();
  return state && !state->finished;
}

void RoutineHandle::Stop() const {
  if (auto state = state_.lock(); state && !state->finished) state->scheduler->Stop(*state);
}

void RoutineHandle::await_suspend(Routine::Handle waiter) const {
  auto awaited = state_.lock();
  // The lock succeeds because await_ready has just found the routine running.
  awaited->waiters.push_back(waiter.promise().state);
  ParkWaiter(waiter, RoutineWait::Routine);
}

void WaitSeconds::await_suspend(Routine::Handle waiter) const { ParkWaiter(waiter, RoutineWait::Seconds, seconds); }
void WaitNextFrame::await_suspend(Routine::Handle waiter) const { ParkWaiter(waiter, RoutineWait::NextFrame); }
void WaitEndOfFrame::await_suspend(Routine::Handle waiter) const { ParkWaiter(waiter, RoutineWait::EndOfFrame); }
void WaitPhysicsStep::await_suspend(Routine::Handle waiter) const { ParkWaiter(waiter, RoutineWait::PhysicsStep); }

}  // namespace engine
