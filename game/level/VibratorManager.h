#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"

// Lets at most one vibration start per second of game time.
class VibratorManager : public engine::Behaviour {
 public:
  static constexpr float _cooldownTime = 1.0f;  // seconds of game time

  void Vibrate(int64_t milliseconds);
  bool IsCoolingDown() const { return _cooldown.IsRunning(); }

 private:
  engine::Routine Cooldown();

  engine::RoutineHandle _cooldown;
};
