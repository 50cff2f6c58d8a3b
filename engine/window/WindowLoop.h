#pragma once
#include <csignal>

#include "engine/window/WindowLoopSettings.h"

namespace engine {

// Plays a world in a window at real frame time: SDL events feed the pointer, OpenGL draws each
// frame, OpenAL plays sound once the first frame is shown and a device opens. The world is built
// while the window opens. A failure of the window is logged with its reason.
class WindowLoop {
 public:
  static WindowLoopResult Run(const WorldBuilder& buildWorld, const WindowLoopSettings& settings,
                              const volatile std::sig_atomic_t& stop);
};

}  // namespace engine
