/*
 * Times two pieces of per-frame UI work. The first builds a canvas full of buttons and steps the
 * whole world while a scripted pointer clicks in a corner, so its time covers input, events and
 * the rest of the frame. The second calls only the camera's projection of a world point to the
 * screen, without stepping the world.
 */
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

struct HeldPointer final : engine::PointerSource {
  // Down on even frames and up on odd ones, so every two frames make a full press and release at
  // the same point.
  engine::PointerSample Sample(uint64_t frame) override { return {frame % 2 == 0, {5.0f, 5.0f}}; }
};

// With anchors and pivot at the parent's bottom-left corner, x and y are the distance from that
// corner to the element's own.
engine::RectTransform& Element(engine::World& world, engine::Transform& parent, float x, float y, float size) {
  auto& rect = world.CreateGameObject("Element", &parent).AddComponent<engine::RectTransform>();
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetPivot({0, 0});
  rect.SetAnchoredPosition({x, y});
  rect.SetSizeDelta({size, size});
  return rect;
}

// Screens of buttons, each with an image and a label, three levels deep under the canvas. The
// pointer presses and releases in the bottom-left corner, where only the first image lies, so
// every frame's raycast walks past all the others. "per_element" is the frame time per button.
void PointerOverCrowdedCanvas(benchmark::State& state) {
  engine::World world;
  world.AddSystem(std::make_unique<engine::Screen>(1080, 1920));
  world.AddSystem(std::make_unique<engine::Input>(std::make_unique<HeldPointer>()));
  world.AddSystem(std::make_unique<engine::EventSystem>());
  auto& canvasObject = world.CreateGameObject("Canvas");
  canvasObject.AddComponent<engine::RectTransform>();
  canvasObject.AddComponent<engine::Canvas>();
  auto& panel = Element(world, canvasObject.GetTransform(), 0, 0, 1080);
  // Covers 0 to 20 on both axes and so holds the pointer at (5, 5); the buttons begin at 10 and
  // miss it.
  Element(world, panel.GetTransform(), 0, 0, 20).GetGameObject().AddComponent<engine::Image>();  // beneath all
  const auto count = static_cast<int>(state.range(0));
  int clicks = 0;
  for (int i = 0; i < count; ++i) {
    // Ten columns and 19 rows, which end at 1000 and 1900 and so stay within the 1080 x 1920
    // screen. From button 190 on the rows start over: button 195 lands on button 5, at (510, 10).
    auto& button = Element(world, panel.GetTransform(), 10.0f + static_cast<float>(i % 10) * 100.0f,
                           10.0f + static_cast<float>(i / 10 % 19) * 100.0f, 90);
    button.GetGameObject().AddComponent<engine::Image>();
    button.GetGameObject().AddComponent<engine::Button>().onClick.Subscribe([&clicks] { ++clicks; });
    Element(world, button.GetTransform(), 0, 0, 90).GetGameObject().AddComponent<engine::Text>();
  }
  for (auto _ : state) world.Step(1.0f / 60.0f);
  // Keeps the counter that the click handlers write to in use.
  benchmark::DoNotOptimize(clicks);
  state.counters["per_element"] =
      benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PointerOverCrowdedCanvas)->Arg(20)->Arg(200);

void WorldToScreenPoint(benchmark::State& state) {
  engine::World world;
  world.AddSystem(std::make_unique<engine::Screen>(1080, 1920));
  auto& camera = world.CreateGameObject("MainCamera").AddComponent<engine::Camera>();
  camera.GetTransform().SetPosition({0, 12, -10});
  camera.GetTransform().SetRotation(engine::Euler({45, 0, 0}));
  engine::Vector3 target{1, 0, 5};
  for (auto _ : state) {
    // Moves the point a little in each pass, so that no pass can reuse the result before it.
    target.x += 0.001f;
    benchmark::DoNotOptimize(camera.WorldToScreenPoint(target));
  }
}
BENCHMARK(WorldToScreenPoint);

}  // namespace

BENCHMARK_MAIN();
