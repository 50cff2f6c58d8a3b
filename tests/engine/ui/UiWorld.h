/*
 * Gives the UI tests a small running world in which they place elements by canvas rect and move a
 * pointer by hand. A helper stores a pointer sample, then steps the world one frame so that the
 * input and event systems act on it. The world owns the systems and objects, and the fixture keeps
 * plain pointers to the ones tests change.
 */
#pragma once
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::test {

// A pointer a test moves by hand.
class HandPointer final : public PointerSource {
 public:
  PointerSample Sample(uint64_t) override { return sample; }
  PointerSample sample;
};

// A world with a screen, the pointer, an event system and one canvas covering the screen.
class UiWorld : public testing::Test {
 protected:
  UiWorld() {
    screen = &world.AddSystem(std::make_unique<Screen>(1080, 1920));
    auto source = std::make_unique<HandPointer>();
    // Taken before the move below, because Input owns the source from then on.
    pointer = source.get();
    world.AddSystem(std::make_unique<Input>(std::move(source)));
    events = &world.AddSystem(std::make_unique<EventSystem>());
    GameObject& root = world.CreateGameObject("Canvas");
    root.AddComponent<RectTransform>();
    canvas = &root.AddComponent<Canvas>();
  }

  // An element anchored at its parent's lower-left corner, placed in canvas units.
  RectTransform& Element(const char* name, Rect rect, Transform* parent = nullptr) {
    // Without a parent the element goes straight under the canvas.
    GameObject& object = world.CreateGameObject(name, parent ? parent : &canvas->GetTransform());
    auto& layout = object.AddComponent<RectTransform>();
    layout.SetAnchors(Vector2(0.0f), Vector2(0.0f));
    layout.SetPivot(Vector2(0.0f));
    layout.SetAnchoredPosition({rect.x, rect.y});
    layout.SetSizeDelta({rect.width, rect.height});
    return layout;
  }
  Image& ImageElement(const char* name, Rect rect, Transform* parent = nullptr) {
    return Element(name, rect, parent).GetGameObject().AddComponent<Image>();
  }

  void PointerAt(float x, float y, bool pressed) {
    // Set before the step, so that this frame already sees it.
    pointer->sample = {pressed, {x, y}};
    world.Step(1.0f / 60.0f);
  }
  void Press(float x, float y) { PointerAt(x, y, true); }
  void Release(float x, float y) { PointerAt(x, y, false); }
  // Press and release each get a frame of their own; in a single frame the release would overwrite
  // the press.
  void Tap(float x, float y) {
    Press(x, y);
    Release(x, y);
  }

  World world;
  Screen* screen = nullptr;
  HandPointer* pointer = nullptr;
  EventSystem* events = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace engine::test
