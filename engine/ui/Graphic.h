#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine {

class RectTransform;

// Something drawn on a canvas. Raycast targets are what the pointer can hit.
class Graphic : public Behaviour {
 public:
  Color GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  bool IsRaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target);

  RectTransform* GetRectTransform() const;

  void Fields(FieldVisitor& visitor) override;

 protected:
  explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}
  void OnEnable() override;
  void OnDisable() override;

 private:
  void NoteTargetChange();

  Color color_ = Color::White();
  bool raycastTarget_;
};

}  // namespace engine
