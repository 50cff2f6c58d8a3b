#pragma once
#include <csignal>

#include "engine/window/WindowLoopSettings.h"

namespace engine {

// Plays a built world in a window at real frame time: SDL events feed the pointer, OpenGL
// draws each frame, OpenAL plays sound when a device opens. A failure is logged with its reason.
class WindowLoop {
 public:
  static WindowLoopResult Run(World& world, const WindowLoopSettings& settings, const volatile std::sig_atomic_t& stop);
};

}  // namespace engine
