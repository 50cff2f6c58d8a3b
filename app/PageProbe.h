#pragma once

namespace engine {
class World;
}

namespace rivo {

// In the browser build, lets the page (and its tests) read the running game as the dumps show
// it: Module.ccall("rivo_dump_ui", "string") and "rivo_dump_store". Does nothing elsewhere.
class PageProbe {
 public:
  static void Expose(const engine::World& world);
};

}  // namespace rivo
