#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

// An SDL window with an OpenGL 3.3 core context made current on it. SDL's video must be up
// before one is made; where it started on EGL and EGL gives no window or context, the window
// starts the video again on GLX. Throws std::runtime_error with SDL's reason when either cannot be had.
class Window {
 public:
  Window(const std::string& title, int width, int height);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void GetSize(int& width, int& height) const;          // window points, what mouse events use
  void GetDrawableSize(int& width, int& height) const;  // framebuffer pixels
  void Swap();
  // The framebuffer's pixels as RGBA rows from the top.
  std::vector<uint8_t> ReadPixels(int& width, int& height) const;

 private:
  // False, with the reason in failure_, when either cannot be had.
  bool Open(const std::string& title, int width, int height);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::string failure_;
};

}  // namespace engine
