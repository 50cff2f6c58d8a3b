#pragma once
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

// An on/off control: a click flips it. onValueChanged carries the new state and is raised
// only when the state really changes.
class Toggle final : public Selectable, public PointerClickHandler {
 public:
  Event<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool isOn);
  void SetIsOnWithoutNotify(bool isOn) { isOn_ = isOn; }

  void OnPointerClick(const PointerEventData& event) override;
  void Fields(FieldVisitor& visitor) override;

 private:
  bool isOn_ = false;
};

}  // namespace engine
