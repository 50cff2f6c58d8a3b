/*
 * Redraws the on-screen stick in LateUpdate from the pointer and the input manager's press point.
 * A press is tested against the controls once, when it goes down, and the result holds until the
 * next press. While the stick shows, the base sits at the press and the knob follows the pointer.
 */
#include "game/ui/JoystickUI.h"

#include "engine/core/World.h"
#include "engine/data/FieldVisitor.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/EventSystem.h"

namespace VelkGames::UI {

void JoystickUI::Fields(engine::FieldVisitor& v) {
  v("baseRect", baseRect);
  v("knobRect", knobRect);
  v("_canvas", _canvas);
  v("settingUI", settingUI);
}

bool JoystickUI::IsShown() const { return baseRect && baseRect->GetGameObject().IsActiveInHierarchy(); }

// Searches the world only while the cached reference is empty, so null means that the search found
// no manager either.
Runner::PlayerInputManager* JoystickUI::GetInputManager() {
  if (!inputManager) inputManager = GetWorld().FindObjectOfType<Runner::PlayerInputManager>();
  return inputManager.Get();
}

void JoystickUI::LateUpdate() {
  if (!baseRect) return;
  engine::World& world = GetWorld();
  const engine::Input* input = world.GetSystem<engine::Input>();
  Runner::PlayerInputManager* manager = GetInputManager();
  if (input && manager && input->GetPointerDown()) {
    // Tested only on the frame of the press: a drag that starts on a button and slides off it
    // still shows no stick.
    pressOnControl = engine::EventSystem::Raycast(world, manager->GetPressPosition()) != nullptr;
  }
  const bool settingsOpen = settingUI && settingUI->openedContent && settingUI->openedContent->IsActiveInHierarchy();
  const bool show = input && manager && manager->IsActiveAndEnabled() && manager->IsSteering() && !pressOnControl && !settingsOpen;
  baseRect->GetGameObject().SetActive(show);
  if (!show) return;

  const float scale = _canvas ? _canvas->GetScaleFactor() : 1.0f;
  const engine::Vector2 press = manager->GetPressPosition();
  // Screen pixels become canvas units: with a scale of 1.5, a press at x 300 puts the base at x
  // 200.
  baseRect->SetAnchoredPosition(press / scale);
  if (!knobRect) return;
  const float width = engine::Screen::SizeIn(world).x;
  const engine::Vector3 d = Runner::PlayerInputManager::StickDeflection(engine::Vector3(input->GetPointerPosition(), 0.0f),
                                                                        engine::Vector3(press, 0.0f), width);
  // Half the base's width, so a 200-unit base and a deflection of (0.5, 0) move the knob 50 units
  // to the right.
  const float rim = baseRect->GetSizeDelta().x * 0.5f;
  knobRect->SetAnchoredPosition(engine::Vector2(d.x, d.y) * rim);
}

}  // namespace VelkGames::UI
