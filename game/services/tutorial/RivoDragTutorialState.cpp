/*
 * Runs the drag step: StartState arms it and shows the manager's hand, then Update measures how
 * far the pointer has moved from where it was pressed. Once that distance reaches dragShare of the
 * screen width, the step disarms, hides the hand and raises OnStateComplited.
 */
#include "game/services/tutorial/RivoDragTutorialState.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/FieldVisitor.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "game/services/tutorial/RivoTutorialManager.h"

void RivoDragTutorialState::Fields(engine::FieldVisitor& v) {
  v("manager", manager);
  v("dragShare", dragShare);
}

void RivoDragTutorialState::StartState() {
  waiting = true;
  pressed = false;
  ShowHand(GetTransform().GetPosition());
}

void RivoDragTutorialState::ShowHand(const engine::Vector3&) {
  if (!manager) return;
  if (auto* hand = manager->GetHand()) hand->GetGameObject().SetActive(true);
}

void RivoDragTutorialState::HideHand() {
  if (manager && manager->hand) manager->hand->GetGameObject().SetActive(false);
}

void RivoDragTutorialState::Update() {
  const engine::Input* input = GetWorld().GetSystem<engine::Input>();
  if (!waiting || !input) return;
  if (input->GetPointerDown()) {
    // A finger already down when the step is armed does not count: its movement is ignored until
    // it lifts and presses again.
    pressed = true;
    pressPosition = input->GetPointerPosition();
  }
  if (!input->GetPointer()) {
    pressed = false;
    return;
  }
  const engine::Screen* screen = GetWorld().GetSystem<engine::Screen>();
  const float width = static_cast<float>(screen ? screen->GetWidth() : engine::Screen().GetWidth());
  // Straight distance from the press point, in any direction: a share of 0.04 on a width of 1000
  // needs 40.
  if (!pressed || glm::length(input->GetPointerPosition() - pressPosition) < dragShare * width) return;
  // Cleared before the event goes out, so one StartState gives one completion.
  waiting = false;
  HideHand();
  OnStateComplited.Raise();
}
