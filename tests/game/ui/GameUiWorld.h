#pragma once
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/ui/GameUiComponents.h"
#include "engine/ui/UiWorld.h"

namespace game::test {

// UiWorld with helpers to make the labels, bars and buttons the screens refer to.
class GameUiWorld : public engine::test::UiWorld {
 protected:
  GameUiWorld() {
    engine::RegisterUiComponents();
    RegisterGameUiComponents();
  }

  engine::Text& Label(const char* name, engine::Transform* parent = nullptr) {
    return Element(name, {0, 0, 10, 10}, parent).GetGameObject().AddComponent<engine::Text>();
  }
  engine::Image& Bar(const char* name, engine::Transform* parent = nullptr) {
    return ImageElement(name, {0, 0, 10, 10}, parent);
  }
  engine::GameObject& Group(const char* name, engine::Transform* parent = nullptr) {
    return Element(name, {0, 0, 10, 10}, parent).GetGameObject();
  }
  // A button at a rectangle of its own, to be tapped at its centre.
  engine::Button& ButtonAt(const char* name, engine::Rect rect, engine::Transform* parent = nullptr) {
    engine::Image& image = ImageElement(name, rect, parent);
    return image.GetGameObject().AddComponent<engine::Button>();
  }
  void TapCentre(const engine::Button& button) {
    engine::Rect rect = button.GetGameObject().GetComponent<engine::RectTransform>()->GetScreenRect();
    Tap(rect.x + rect.width / 2, rect.y + rect.height / 2);
  }
};

}  // namespace game::test
