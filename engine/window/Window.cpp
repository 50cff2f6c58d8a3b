/*
 * Opens an SDL window with an OpenGL context, presents frames and reads them back. Context
 * attributes are requested first, since SDL applies them when the window and context are created.
 * Opening either yields both handles or leaves neither, which lets the constructor try again after
 * restarting the video.
 */
#include "engine/window/Window.h"

#include <SDL.h>
#include "engine/render/gl/GlApi.h"

#include <cstring>
#include <stdexcept>

namespace engine {

namespace {

void AskForContext() {
#ifdef __EMSCRIPTEN__
  // WebGL 2 is OpenGL ES 3.0.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  // Drawing goes to a back buffer that Swap presents.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

}  // namespace

Window::Window(const std::string& title, int width, int height) {
  AskForContext();
#ifdef __EMSCRIPTEN__
  if (!Open(title, width, height)) throw std::runtime_error(failure_);
#else
  // Where EGL, asked for on X11 before SDL's video started, gives no window or context: GLX, on
  // a fresh start of the video, which reads that choice only when it starts.
  if (!Open(title, width, height)) {
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "0");
    // Open has already destroyed its window here. SDL counts starts of a subsystem, so this shuts
    // the video down only if it was started once.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
    // The attributes belong to the video subsystem and were lost with the restart.
    AskForContext();
    if (!Open(title, width, height)) throw std::runtime_error(failure_);
  }
  // The browser paces frames itself; a swap interval there would change its main loop's timing.
  SDL_GL_SetSwapInterval(1);
#endif
}

bool Window::Open(const std::string& title, int width, int height) {
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    // The reason is saved at once, before further SDL calls can replace it.
    failure_ = std::string("no window: ") + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    failure_ = std::string("no OpenGL context: ") + SDL_GetError();
    // Without this a failed attempt would leak its window: the constructor's retry overwrites the
    // handle, and no destructor runs after a throw.
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  return true;
}

Window::~Window() {
  // The context goes before the window it was created for.
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
}

void Window::GetSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

void Window::GetDrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void Window::Swap() { SDL_GL_SwapWindow(window_); }

// Reads whichever framebuffer is bound for reading. For the window itself, call this before Swap,
// as the back buffer's content is undefined afterwards.
std::vector<uint8_t> Window::ReadPixels(int& width, int& height) const {
  GetDrawableSize(width, height);
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
  // Rows must be packed without padding to match the row size: at an alignment of 8, a width of 3
  // would take 16 bytes instead of 12.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<uint8_t> topDown(bottomUp.size());
  for (int y = 0; y < height; ++y) {
    // OpenGL returns the bottom row first, so with a height of 3, output row 0 comes from row 2.
    std::memcpy(topDown.data() + row * static_cast<size_t>(y), bottomUp.data() + row * static_cast<size_t>(height - 1 - y), row);
  }
  return topDown;
}

}  // namespace engine
