#pragma once
#include "engine/core/BlockPool.h"
#include "engine/core/Coroutine.h"
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Behaviour;
class RoutineScheduler;

enum class RoutineWait { None, Seconds, NextFrame, EndOfFrame, PhysicsStep, Routine };

struct RoutineState {
  RoutineScheduler* scheduler = nullptr;
  Behaviour* owner = nullptr;
  CoroutineHandle<> handle;
  RoutineWait wait = RoutineWait::None;
  double wakeTime = 0;     // game seconds, for RoutineWait::Seconds
  uint64_t parkPass = 0;   // scheduler pass in which it began waiting
  uint64_t parkFrame = 0;  // frame in which it began waiting
  bool running = false;
  bool finished = false;
  bool stopRequested = false;
  std::vector<std::weak_ptr<RoutineState>> waiters;
};

// A timed routine: a coroutine started on a behaviour with Behaviour::StartRoutine.
class Routine {
 public:
  struct promise_type {
    static void* operator new(std::size_t size) { return BlockPool::Take(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { BlockPool::Give(frame, size); }
    std::shared_ptr<RoutineState> state;
    Routine get_return_object() { return Routine(CoroutineHandle<promise_type>::from_promise(*this)); }
    SuspendAlways initial_suspend() noexcept { return {}; }
    SuspendAlways final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = CoroutineHandle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&&) = delete;
  ~Routine();

  // Awaiting a routine starts it on the same behaviour and resumes when it ends.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle waiter);
  void await_resume() const noexcept {}

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  Handle handle_;
};

// Names a started routine; stopping it ends the routine, awaiting it waits for its end.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}

  bool IsRunning() const;
  void Stop() const;

  bool await_ready() const noexcept { return !IsRunning(); }
  void await_suspend(Routine::Handle waiter) const;
  void await_resume() const noexcept {}

 private:
  std::weak_ptr<RoutineState> state_;
};

struct WaitSeconds {
  float seconds;  // game time
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle waiter) const;
  void await_resume() const noexcept {}
};

struct WaitNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle waiter) const;
  void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle waiter) const;
  void await_resume() const noexcept {}
};

struct WaitPhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle waiter) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
