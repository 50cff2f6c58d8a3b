#pragma once
#include <optional>

#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class World;
}  // namespace engine

namespace rivo {

// What a person sees of the UI at a screen point: the built-in player finds its buttons by
// their screen rectangles and taps only where the tap would really land.
class UiProbe {
 public:
  // The object a press and release at this point (pixels) would click, null when none.
  static engine::GameObject* ClickTargetAt(const engine::World& world, const engine::Vector2& point);
  // The centre of the button's screen rectangle when the button shows, can be operated and a
  // tap there reaches it; none otherwise.
  static std::optional<engine::Vector2> TapPoint(const engine::World& world, const engine::Button& button);
  // True when a press at this point would land on nothing that takes presses or clicks.
  static bool IsFree(const engine::World& world, const engine::Vector2& point);
};

}  // namespace rivo
