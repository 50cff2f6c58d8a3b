#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

struct Time;

// Keeps every running routine and resumes them at the points of the frame the world names.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Behaviour& owner, Routine routine);
  std::shared_ptr<RoutineState> StartNested(Behaviour& owner, Routine routine);
  void Park(RoutineState& state, RoutineWait wait, double seconds = 0);
  void Stop(RoutineState& state);
  void StopOwnedBy(const Behaviour& owner);
  // Keeps memory for `count` routines like those `make` returns running at once, so that
  // starting them later takes nothing from the heap; the routines made here never run.
  template <class Make>
  void Reserve(size_t count, Make make);

  void ResumeFrameWaits();     // next frame and elapsed seconds
  void ResumeEndOfFrameWaits();
  void ResumePhysicsWaits();
  size_t RunningCount() const;

 private:
  void ResumeWhere(RoutineWait wait);
  void Resume(const std::shared_ptr<RoutineState>& state);
  void Finish(RoutineState& state, bool resumeWaiters);
  bool IsDue(const RoutineState& state, RoutineWait wait) const;
  void Sweep();
  static std::shared_ptr<RoutineState> NewState();

  const Time& time_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  uint64_t pass_ = 1;
  bool sweepNeeded_ = false;
};

template <class Make>
void RoutineScheduler::Reserve(size_t count, Make make) {
  std::vector<Routine> frames;
  std::vector<std::shared_ptr<RoutineState>> states;
  frames.reserve(count);
  states.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    frames.push_back(make());
    states.push_back(NewState());
  }
  routines_.reserve(routines_.size() + count);
}  // both lists' blocks go back to the pool here

}  // namespace engine
