#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/movement/PlayerInputManager.h"
#include "game/ui/SettingUI.h"

namespace VelkGames::UI {

// The stick the drag steers with, drawn while the finger is down: the base where the press went
// down, the knob pushed toward the finger by the deflection the hero is given (full deflection
// on the base's rim). Only shows what the hero's input manager does; never changes it. Hidden
// while no run steers, while the settings panel is open, and for a press that began on a control.
class JoystickUI : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> baseRect;  // anchored at the lower-left corner of a parent spanning the canvas
  engine::Ref<engine::RectTransform> knobRect;  // a child of the base, anchored at its centre
  engine::Ref<engine::Canvas> _canvas;
  engine::Ref<SettingUI> settingUI;

  void Fields(engine::FieldVisitor& v) override;

  bool IsShown() const;

 protected:
  void LateUpdate() override;

 private:
  Runner::PlayerInputManager* GetInputManager();

  engine::Ref<Runner::PlayerInputManager> inputManager;
  bool pressOnControl = false;  // the current press began on a button or another control
};

}  // namespace VelkGames::UI
