#include "engine/window/WindowLoop.h"

#include <SDL.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <memory>
#include <stdexcept>
#include <optional>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlOutput.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/SdlPointer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/UiFonts.h"
#include "engine/window/BrowserPage.h"
#include "engine/window/GlDriverPreload.h"
#include "engine/window/Window.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
// Taken while the program starts, so the first frame's log line tells the whole start-up.
const Clock::time_point programStart = Clock::now();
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
#ifndef __EMSCRIPTEN__
    // EGL on X11, chosen before the video starts so that SDL never loads GLX: its GLX path makes a
    // throwaway window and context to read the extensions before the real ones (the first frame
    // about 24 ms sooner with Mesa under Xvfb). Window falls back to GLX where EGL gives nothing;
    // SDL_VIDEO_X11_FORCE_EGL in the environment still decides.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
#endif
    // Events alone first: SDL's first start loads its D-Bus library, which would wait for the
    // driver's loads if they were under way (one loader lock).
    if (SDL_Init(SDL_INIT_EVENTS) != 0) throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
  }
  ~SdlSession() { SDL_Quit(); }
};

// SDL's video, started while the GL driver loads; SDL_Quit ends it.
struct SdlVideo {
  SdlVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
  }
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

// Opening a device can take long (a sound server to reach), so it waits until the first frame
// is on screen; what sources started before goes on on it.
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

// What the first frame needs that no window does: the world, the bold face read and baked (the
// one world-space texts are drawn in, and the start screen's labels) and, where firstFrameSeconds
// is given, the first frame begun (its scene built). Other faces are baked when first drawn:
// baking one nobody shows would only take processor time from the window.
struct ReadyWorld {
  World* world = nullptr;
  std::optional<BakedFace> bold;
};

ReadyWorld Prepare(const WorldBuilder& build, std::optional<float> firstFrameSeconds) {
  World& world = build();
  if (!world.GetSystem<UiFonts>()) world.AddSystem(std::make_unique<UiFonts>());
  // Before the scene, so the hook keeps its place ahead of the systems the scene's build adds.
  if (!world.GetSystem<RenderHook>()) world.AddSystem(std::make_unique<RenderHook>());
  ReadyWorld ready{&world, GlFonts::Bake(world, FontStyle::Bold)};
  if (firstFrameSeconds) world.BeginStep(*firstFrameSeconds);
  return ready;
}

// Made on a worker thread beside the window; in the browser build, which has no threads, at once.
class WorldInTheMaking {
 public:
#ifdef __EMSCRIPTEN__
  // The page's size is followed at the start of each frame, before the first one's scene is built.
  WorldInTheMaking(const WorldBuilder& build, const WindowLoopSettings&) : ready_(Prepare(build, std::nullopt)) {}
#else
  WorldInTheMaking(const WorldBuilder& build, const WindowLoopSettings& settings)
      : making_(std::async(std::launch::async, [&build, first = FirstFrameAhead(settings)] { return Prepare(build, first); })) {}
#endif

  // Waits for it; once.
  ReadyWorld Take() { return making_.valid() ? making_.get() : std::move(ready_); }

 private:
#ifndef __EMSCRIPTEN__
  // The first frame begins beside the window unless something runs before each frame, which
  // must see it before its scene. In real time it lasts 0 s: no frame came before it.
  static std::optional<float> FirstFrameAhead(const WindowLoopSettings& settings) {
    if (settings.beforeFrame) return std::nullopt;
    return settings.fixedFrameSeconds.value_or(0.0f);
  }
#endif

  std::future<ReadyWorld> making_;
  ReadyWorld ready_;
};

World& TakeInto(GlRenderer& renderer, WorldInTheMaking& making) {
  ReadyWorld ready = making.Take();
  if (ready.bold) renderer.GetFonts().AddBaked(std::move(*ready.bold));
  return *ready.world;
}

// One frame after another: events, a world step, the swap. Everything a frame needs lives in
// the object, since in the browser the frames come from its animation-frame callbacks after
// Run has left the stack.
class WindowFrames {
 public:
  WindowFrames(WorldInTheMaking& world, const WindowLoopSettings& settings, const volatile std::sig_atomic_t& stop)
      : settings_(settings), stop_(stop), window_("Rivo", InitialWidth(settings), InitialHeight(settings)),
        renderer_({.gizmos = settings.gizmos}), world_(TakeInto(renderer_, world)) {
    if (Input* input = world_.GetSystem<Input>(); input && settings.windowPointer) {
      auto source = std::make_unique<SdlPointer>(settings.logicalWidth, settings.logicalHeight);
      pointer_ = source.get();
      input->SetSource(std::move(source));
    }
    hook_ = world_.GetSystem<RenderHook>();
    hook_->Attach(&renderer_, &window_);
  }
  ~WindowFrames() { hook_->Attach(nullptr, nullptr); }

  // Plays one frame; false once the loop is over (closed, stopped, the frame limit or a failure).
  bool Frame() {
    if (stop_ || (settings_.frames && result_.frames >= *settings_.frames)) return false;
    const Clock::time_point frameStart = Clock::now();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) closed_ = true;
      if (pointer_) {
        int windowWidth = 0, windowHeight = 0;
        window_.GetSize(windowWidth, windowHeight);
        pointer_->HandleEvent(event, windowWidth, windowHeight);
      }
    }
    if (closed_ || (settings_.beforeFrame && !settings_.beforeFrame())) return false;
#ifdef __EMSCRIPTEN__
    FollowPage();
#endif
    world_.Step(settings_.fixedFrameSeconds.value_or(std::chrono::duration<float>(frameStart - last_).count()));
    last_ = frameStart;
    ++result_.frames;
    if (result_.frames == settings_.frames && !settings_.screenshot.empty()) {
      if (!WriteScreenshot(window_, settings_.screenshot)) result_.status = 1;
      screenshotTaken_ = true;
      NoteFirstFrame();
      return false;
    }
    window_.Swap();
    NoteFirstFrame();
    if (result_.frames == 1) UseAudioDevice(world_);
    return true;
  }

  void NoteFirstFrame() const {
    if (result_.frames != 1) return;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - programStart);
    Log::Info("first frame shown ", elapsed.count(), " ms after the program started");
  }

  // Waits out the rest of the frame at the game's target frame rate.
  void Pace() const {
    int rate = world_.GetTime().targetFrameRate > 0 ? world_.GetTime().targetFrameRate : kDefaultFrameRate;
    std::this_thread::sleep_until(last_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate)));
  }

  // Ended before the frame limit (or with none): the last frame is gone with the swap, so the
  // final state is drawn again for the screenshot.
  WindowLoopResult Finish() {
    if (!settings_.screenshot.empty() && !screenshotTaken_) {
      int drawableWidth = 0, drawableHeight = 0;
      window_.GetDrawableSize(drawableWidth, drawableHeight);
      renderer_.Draw(world_, drawableWidth, drawableHeight);
      if (!WriteScreenshot(window_, settings_.screenshot)) result_.status = 1;
    }
    return result_;
  }

 private:
#ifdef __EMSCRIPTEN__
  // The page resized or turned the canvas, or changed its safe area: the screen follows.
  void FollowPage() {
    std::optional<PageLayout> layout = ReadPageLayout();
    if (!layout || layout == page_) return;
    page_ = layout;
    SizeCanvasToPage(*layout);
    if (Screen* screen = world_.GetSystem<Screen>()) {
      FitScreenToPage(*layout, settings_.logicalWidth, *screen);
      if (pointer_) pointer_->SetLogicalSize(screen->GetWidth(), screen->GetHeight());
    }
  }
  std::optional<PageLayout> page_;
#endif

  static int InitialWidth(const WindowLoopSettings& settings) {
    int width = 0, height = 0;
    WindowSize(settings, width, height);
    return width;
  }
  static int InitialHeight(const WindowLoopSettings& settings) {
    int width = 0, height = 0;
    WindowSize(settings, width, height);
    return height;
  }

  WindowLoopSettings settings_;
  const volatile std::sig_atomic_t& stop_;
  SdlSession sdl_;
  GlDriverPreload driver_;  // loads while the video starts
  SdlVideo video_;
  Window window_;
  GlRenderer renderer_;
  World& world_;  // after the window: waited for once the window and its context stand
  SdlPointer* pointer_ = nullptr;
  RenderHook* hook_ = nullptr;
  WindowLoopResult result_;
  Clock::time_point last_ = Clock::now();
  bool closed_ = false;
  bool screenshotTaken_ = false;
};

}  // namespace

WindowLoopResult WindowLoop::Run(const WorldBuilder& buildWorld, const WindowLoopSettings& settings,
                                  const volatile std::sig_atomic_t& stop) {
  WorldInTheMaking world(buildWorld, settings);  // first, so the build overlaps the window's making
  try {
#ifdef __EMSCRIPTEN__
    // The browser calls the frame on each animation frame from here on; Run does not return.
    auto* frames = new WindowFrames(world, settings, stop);
    emscripten_set_main_loop_arg(
        [](void* state) {
          try {
            if (!static_cast<WindowFrames*>(state)->Frame()) emscripten_cancel_main_loop();
          } catch (const std::runtime_error& error) {
            Log::Error("window: ", error.what());
            emscripten_cancel_main_loop();
          }
        },
        frames, 0, true);
    return {};
#else
    WindowFrames frames(world, settings, stop);
    while (frames.Frame()) frames.Pace();
    return frames.Finish();
#endif
  } catch (const DataError&) {
    throw;  // bad game data, not a window fault: the program reports it as a headless run does
  } catch (const std::runtime_error& error) {
    Log::Error("window: ", error.what());
    return {.status = 1};
  }
}

}  // namespace engine
