#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace VelkGames::UI {

// An on/off switch drawn with two images, one of which is shown.
class SettingsToggleUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> button;  // none: the toggle ignores clicks
  engine::Ref<engine::Image> toggleOn_Image;
  engine::Ref<engine::Image> toggleOff_Image;

  // Called with the new state after a click; callers chain their handlers onto it.
  std::function<void(bool)> OnClicked;

  void Fields(engine::FieldVisitor& v) override;

  bool IsOn() const { return isOn; }
  void SetIsOn(bool value) { isOn = value; }  // the images stay as they are
  void SetIsOnOf(bool value);                 // without calling OnClicked

 protected:
  void Awake() override;

 private:
  void Click();
  void ShowImages();

  bool isOn = false;
};

}  // namespace VelkGames::UI
