/*
 * Raises onClick for a pointer click, provided CanBeOperated() agrees.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData&) {
  if (CanBeOperated()) onClick.Raise();
}

}  // namespace engine
