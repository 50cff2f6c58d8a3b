#pragma once
#include <cstdint>

namespace engine {

// Clocks of the world. Game time stops while timeScale is 0 and runs on across scene loads.
struct Time {
  static constexpr float kFixedDeltaTime = 0.02f;    // seconds of game time per physics step
  static constexpr float kMaximumDeltaTime = 0.333f;  // cap on one frame's time, seconds

  float timeScale = 1.0f;
  float deltaTime = 0.0f;          // this frame's game seconds (the step's inside a physics step)
  float unscaledDeltaTime = 0.0f;  // this frame's seconds, capped, without the time scale
  double time = 0.0;               // game seconds since the world began
  double unscaledTime = 0.0;
  double fixedTime = 0.0;          // game time of the last physics step
  float fixedDeltaTime = kFixedDeltaTime;
  uint64_t frameCount = 0;
  uint64_t physicsStepCount = 0;
  bool inPhysicsStep = false;
  int targetFrameRate = -1;
};

}  // namespace engine
