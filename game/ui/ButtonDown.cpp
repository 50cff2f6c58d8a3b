/*
 * Turns pointer events into a held flag that Update polls, so releasing or sliding off the control
 * stops OnStay.
 */
#include "game/ui/ButtonDown.h"

namespace VelkGames::UI {

void ButtonDown::OnPointerDown(const engine::PointerEventData&) {
  update = true;
  if (OnDown) OnDown();
}

void ButtonDown::OnPointerUp(const engine::PointerEventData&) { update = false; }

void ButtonDown::OnPointerExit(const engine::PointerEventData&) { update = false; }

void ButtonDown::Update() {
  if (update && OnStay) OnStay();
}

}  // namespace VelkGames::UI
