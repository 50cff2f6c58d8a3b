#pragma once
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/render/gl/GlUiRenderer.h"

namespace engine {

class World;

struct WindowLoopSettings {
  static constexpr float kWindowScale = 0.5f;  // window points per logical screen pixel, at most

  int logicalWidth = 1080;  // the engine's Screen, pixels
  int logicalHeight = 1920;
  std::optional<uint64_t> frames;       // none: until the window closes
  std::filesystem::path screenshot;     // empty: none; else a PNG of the last frame
  bool windowPointer = true;            // false: keep the pointer source the world has
  std::optional<float> fixedFrameSeconds{};  // each frame steps this much game time (still paced to real time); none: real frame time
  std::function<bool()> beforeFrame{};  // called before each frame; returning false ends the loop
  GlUiFonts fonts{};
  bool gizmos = false;                  // draw the scene's debug shapes
};

struct WindowLoopResult {
  int status = 0;       // 0: closed, frame limit reached or stopped; 1: window, drawing or screenshot failed
  uint64_t frames = 0;  // frames played
};

// Plays a built world in a window at real frame time: SDL events feed the pointer, OpenGL
// draws each frame, OpenAL plays sound when a device opens. A failure is logged with its reason.
class WindowLoop {
 public:
  static WindowLoopResult Run(World& world, const WindowLoopSettings& settings, const volatile std::sig_atomic_t& stop);
};

}  // namespace engine
