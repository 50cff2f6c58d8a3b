#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::IsHitBy(const Vector2& screenPoint) const {
  if (!raycastTarget_ || !IsActiveAndEnabled()) return false;
  const RectTransform* rect = GetRectTransform();
  return rect && rect->GetScreenRect().Contains(screenPoint.x, screenPoint.y);
}

void Graphic::Fields(FieldVisitor& visitor) {
  visitor("color", color_);
  visitor("raycastTarget", raycastTarget_);
}

}  // namespace engine
