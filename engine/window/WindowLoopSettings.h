#pragma once
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/input/Screen.h"

namespace engine {

class World;

struct WindowLoopSettings {
  static constexpr float kWindowScale = 0.5f;  // window points per logical screen pixel, at most

  int logicalWidth = Screen::kDefaultWidth;  // the engine's Screen, pixels
  int logicalHeight = Screen::kDefaultHeight;
  std::optional<uint64_t> frames;       // none: until the window closes
  std::filesystem::path screenshot;     // empty: none; else a PNG of the last frame
  bool windowPointer = true;            // false: keep the pointer source the world has
  std::optional<float> fixedFrameSeconds{};  // each frame steps this much game time (still paced to real time); none: real frame time
  std::function<bool()> beforeFrame{};  // called before each frame; returning false ends the loop
  bool gizmos = false;                  // draw the scene's debug shapes
};

struct WindowLoopResult {
  int status = 0;       // 0: closed, frame limit reached or stopped; 1: window, drawing or screenshot failed
  uint64_t frames = 0;  // frames played
};

// Builds the world a window plays, once. It runs on a worker thread while the window and its GL
// context are made (where the build has threads), so it must not touch either.
using WorldBuilder = std::function<World&()>;

// How a program plays a world in a window (WindowLoop::Run); code that only hands it on names
// this type and needs no window library.
using WindowRunner =
    std::function<WindowLoopResult(const WorldBuilder&, const WindowLoopSettings&, const volatile std::sig_atomic_t&)>;

}  // namespace engine
