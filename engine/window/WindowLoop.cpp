#include "engine/window/WindowLoop.h"

#include <SDL.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlOutput.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/SdlPointer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/window/Window.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kDefaultFrameRate = 60;  // when the game asks for none; keeps an unsynced display from spinning

// Draws in the world's render pass; inert once the loop has ended and the GL context is gone.
class RenderHook final : public WorldSystem {
 public:
  void Attach(GlRenderer* renderer, Window* window) {
    renderer_ = renderer;
    window_ = window;
  }
  void Render(World& world) override {
    if (!renderer_) return;
    int width = 0, height = 0;
    window_->GetDrawableSize(width, height);
    renderer_->Draw(world, width, height);
  }

 private:
  GlRenderer* renderer_ = nullptr;
  Window* window_ = nullptr;
};

struct SdlSession {
  SdlSession() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the application handles its own signals
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
  }
  ~SdlSession() { SDL_Quit(); }
};

// The logical screen scaled down until it fits the display.
void WindowSize(const WindowLoopSettings& settings, int& width, int& height) {
  float scale = WindowLoopSettings::kWindowScale;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    scale = std::min({scale, static_cast<float>(usable.w) / static_cast<float>(settings.logicalWidth),
                      static_cast<float>(usable.h) / static_cast<float>(settings.logicalHeight)});
  }
  width = std::max(1, static_cast<int>(std::lround(static_cast<float>(settings.logicalWidth) * scale)));
  height = std::max(1, static_cast<int>(std::lround(static_cast<float>(settings.logicalHeight) * scale)));
}

void UseAudioDevice(World& world) {
  AudioSystem* audio = world.GetSystem<AudioSystem>();
  if (!audio) return;
  std::string reason;
  const Resources* resources = world.GetSystem<Resources>();
  if (auto output = OpenAlOutput::Open(reason, resources ? resources->GetRoot() : std::filesystem::path())) {
    audio->SetOutput(std::move(output));
  } else {
    Log::Warning("audio: ", reason, "; sound stays silent");
  }
}

bool WriteScreenshot(const Window& window, const std::filesystem::path& file) {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels = window.ReadPixels(width, height);
  if (stbi_write_png(file.string().c_str(), width, height, 4, pixels.data(), width * 4) == 0) {
    Log::Error("screenshot: cannot write ", file.string());
    return false;
  }
  Log::Info("screenshot: ", file.string(), " (", width, "x", height, ")");
  return true;
}

}  // namespace

WindowLoopResult WindowLoop::Run(World& world, const WindowLoopSettings& settings, const volatile std::sig_atomic_t& stop) {
  WindowLoopResult result;
  uint64_t& frames = result.frames;
  try {
    SdlSession sdl;
    int width = 0, height = 0;
    WindowSize(settings, width, height);
    Window window("Rivo", width, height);
    GlRenderer renderer(settings.fonts);
    UseAudioDevice(world);

    SdlPointer* pointer = nullptr;
    if (Input* input = world.GetSystem<Input>(); input && settings.windowPointer) {
      auto source = std::make_unique<SdlPointer>(settings.logicalWidth, settings.logicalHeight);
      pointer = source.get();
      input->SetSource(std::move(source));
    }
    RenderHook* hook = world.GetSystem<RenderHook>();
    if (!hook) hook = &world.AddSystem(std::make_unique<RenderHook>());
    hook->Attach(&renderer, &window);
    struct Detach {
      RenderHook* hook;
      ~Detach() { hook->Attach(nullptr, nullptr); }
    } detach{hook};

    bool closed = false;
    Clock::time_point last = Clock::now();
    while (!closed && !stop && (!settings.frames || frames < *settings.frames)) {
      Clock::time_point frameStart = Clock::now();
      SDL_Event event;
      while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) closed = true;
        if (pointer) {
          int windowWidth = 0, windowHeight = 0;
          window.GetSize(windowWidth, windowHeight);
          pointer->HandleEvent(event, windowWidth, windowHeight);
        }
      }
      if (closed || (settings.beforeFrame && !settings.beforeFrame())) break;
      world.Step(settings.fixedFrameSeconds.value_or(std::chrono::duration<float>(frameStart - last).count()));
      last = frameStart;
      ++frames;
      if (frames == settings.frames && !settings.screenshot.empty()) {
        if (!WriteScreenshot(window, settings.screenshot)) result.status = 1;
        return result;
      }
      window.Swap();

      int rate = world.GetTime().targetFrameRate > 0 ? world.GetTime().targetFrameRate : kDefaultFrameRate;
      std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate)));
    }
    // Ended before the frame limit (or with none): the last frame is gone with the swap, so
    // the final state is drawn again.
    if (!settings.screenshot.empty()) {
      int drawableWidth = 0, drawableHeight = 0;
      window.GetDrawableSize(drawableWidth, drawableHeight);
      renderer.Draw(world, drawableWidth, drawableHeight);
      if (!WriteScreenshot(window, settings.screenshot)) result.status = 1;
    }
  } catch (const DataError&) {
    throw;  // bad game data, not a window fault: the program reports it as a headless run does
  } catch (const std::runtime_error& error) {
    Log::Error("window: ", error.what());
    result.status = 1;
  }
  return result;
}

}  // namespace engine
