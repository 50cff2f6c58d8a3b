#pragma once
#include <future>
#include <vector>

namespace engine {

// Loads the OpenGL libraries a window's context will load (the GL and EGL dispatch libraries,
// Mesa's EGL back end and its driver with the compiler it links) on a thread of their own, while
// SDL's video starts. Loading and relocating them takes the window some 20-30 ms with Mesa;
// begun early, the window finds them resident. Every load is a hint: one that fails is skipped,
// and the window loads what it needs as before. In the browser build (no threads, no dlopen) it
// does nothing.
class GlDriverPreload {
 public:
  GlDriverPreload();
  ~GlDriverPreload();  // waits for the loads, then releases them
  GlDriverPreload(const GlDriverPreload&) = delete;
  GlDriverPreload& operator=(const GlDriverPreload&) = delete;

 private:
  std::future<std::vector<void*>> loading_;
};

}  // namespace engine
