#include "engine/ui/Text.h"

#include "engine/data/FieldVisitor.h"
#include "engine/ui/EnumField.h"

namespace engine {

void Text::Fields(FieldVisitor& visitor) {
  visitor("text", text_);
  visitor("fontSize", fontSize_);
  EnumField(visitor, "alignment", alignment_, TextAlignment::LowerRight);
  EnumField(visitor, "fontStyle", fontStyle_, FontStyle::Bold);
  visitor("outlineColor", outlineColor_);
  Graphic::Fields(visitor);
}

}  // namespace engine
