/*
 * Holds an on/off state that clicks and setters change, notifying listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/data/FieldVisitor.h"

namespace engine {

void Toggle::SetIsOn(bool isOn) {
  if (isOn_ == isOn) return;
  // Stored before raising, so listeners calling IsOn see the new state.
  isOn_ = isOn;
  onValueChanged.Raise(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (CanBeOperated()) SetIsOn(!isOn_);
}

void Toggle::Fields(FieldVisitor& visitor) {
  Selectable::Fields(visitor);
  visitor("isOn", isOn_);
}

}  // namespace engine
