#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEvent&) {
  if (CanBeOperated()) onClick.Raise();
}

}  // namespace engine
