#include "engine/ui/Image.h"

#include <cmath>

#include "engine/data/FieldVisitor.h"
#include "engine/ui/EnumField.h"

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : Clamp01(amount); }

void Image::Fields(FieldVisitor& visitor) {
  visitor("sprite", sprite_);
  Graphic::Fields(visitor);
  EnumField(visitor, "type", type_, ImageType::Sliced);
  EnumField(visitor, "fillMethod", fillMethod_, FillMethod::Radial360);
  visitor("fillOrigin", fillOrigin_);
  visitor("fillAmount", fillAmount_);
  if (visitor.IsReading()) SetFillAmount(fillAmount_);
}

}  // namespace engine
