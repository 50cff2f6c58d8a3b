/*
 * Passes a label's own settings, then those of its Graphic base, to a visitor under fixed names.
 */
#include "engine/ui/Text.h"

#include "engine/data/FieldVisitor.h"

namespace engine {

void Text::Fields(FieldVisitor& visitor) {
  visitor("text", text_);
  visitor("fontSize", fontSize_);
  visitor("alignment", alignment_);
  visitor("fontStyle", fontStyle_);
  visitor("outlineColor", outlineColor_);
  Graphic::Fields(visitor);
}

}  // namespace engine
