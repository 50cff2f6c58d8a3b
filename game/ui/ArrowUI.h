#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace VelkGames::UI {

// One on-screen arrow: a rectangle placed on the canvas and a child turned to point.
class ArrowUI : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::RectTransform> arrowRectTransform;

  void Fields(engine::FieldVisitor& v) override;

  engine::RectTransform* GetRectTransform() const { return rectTransform.Get(); }
  engine::RectTransform* GetArrowRectTransform() const { return arrowRectTransform.Get(); }
};

}  // namespace VelkGames::UI
