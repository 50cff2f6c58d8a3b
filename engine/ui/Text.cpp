#include "engine/ui/Text.h"

#include "engine/data/FieldVisitor.h"
#include "engine/ui/EnumField.h"

namespace engine {

void Text::Fields(FieldVisitor& visitor) {
  visitor("text", text_);
  visitor("fontSize", fontSize_);
  EnumField(visitor, "alignment", alignment_, TextAlignment::LowerRight);
  Graphic::Fields(visitor);
}

}  // namespace engine
