#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::Fields(FieldVisitor& visitor) {
  visitor("color", color_);
  visitor("raycastTarget", raycastTarget_);
}

}  // namespace engine
