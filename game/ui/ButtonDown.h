#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandlers.h"

namespace VelkGames::UI {

// A press-and-hold control: OnDown when pressed, OnStay every frame while held.
class ButtonDown : public engine::Behaviour,
                   public engine::PointerDownHandler,
                   public engine::PointerUpHandler,
                   public engine::PointerExitHandler {
 public:
  std::function<void()> OnDown;
  std::function<void()> OnStay;
  bool update = false;  // held down on the control

  void OnPointerDown(const engine::PointerEventData& event) override;
  void OnPointerUp(const engine::PointerEventData& event) override;
  void OnPointerExit(const engine::PointerEventData& event) override;

 protected:
  void Update() override;
};

}  // namespace VelkGames::UI
