/*
 * Exposes the arrow's two rectangle references by name to a field visitor.
 */
#include "game/ui/ArrowUI.h"

#include "engine/data/FieldVisitor.h"

namespace VelkGames::UI {

void ArrowUI::Fields(engine::FieldVisitor& v) {
  v("rectTransform", rectTransform);
  v("arrowRectTransform", arrowRectTransform);
}

}  // namespace VelkGames::UI
