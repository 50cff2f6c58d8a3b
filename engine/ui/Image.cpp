/*
 * Keeps an image's fill amount in range and passes its fields to a visitor.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/data/FieldVisitor.h"

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : Clamp01(amount); }

void Image::Fields(FieldVisitor& visitor) {
  visitor("sprite", sprite_);
  Graphic::Fields(visitor);
  visitor("type", type_);
  visitor("fillMethod", fillMethod_);
  visitor("fillOrigin", fillOrigin_);
  visitor("fillAmount", fillAmount_);
  // Reading stores the raw number, so it goes through the setter: 1.5 becomes 1.
  if (visitor.IsReading()) SetFillAmount(fillAmount_);
}

}  // namespace engine
