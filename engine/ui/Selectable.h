#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

// A control the player can operate; a control that is not interactable ignores the pointer.
class Selectable : public Behaviour {
 public:
  bool IsInteractable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  // Interactable, enabled and on an active object.
  bool CanBeOperated() const { return interactable_ && IsActiveAndEnabled(); }

  void Fields(FieldVisitor& visitor) override;

 protected:
  Selectable() = default;

 private:
  bool interactable_ = true;
};

}  // namespace engine
