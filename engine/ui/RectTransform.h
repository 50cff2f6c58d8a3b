#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/Screen.h"

namespace engine {

class Canvas;

// The rectangle of a UI element, placed beside its Transform. Anchors are fractions of the
// parent rectangle; the element's own corners sit offsetMin / offsetMax away from the anchor
// corners. sizeDelta and anchoredPosition are the same offsets seen from the pivot:
// offsetMin = anchoredPosition - sizeDelta * pivot, offsetMax = anchoredPosition + sizeDelta * (1 - pivot).
//
// The parent rectangle is the nearest ancestor's RectTransform; the object holding the Canvas
// spans the whole canvas whatever its own values. An element outside any canvas is laid out
// over the screen at scale 1. Rotation and scale of the Transform do not change the layout; they
// turn the drawn element and its children about the pivot, for drawing and pointer hits alike.
class RectTransform final : public Component {
 public:
  Vector2 GetAnchorMin() const { return anchorMin_; }
  Vector2 GetAnchorMax() const { return anchorMax_; }
  Vector2 GetPivot() const { return pivot_; }
  Vector2 GetAnchoredPosition() const { return anchoredPosition_; }
  Vector2 GetSizeDelta() const { return sizeDelta_; }
  Vector2 GetOffsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
  Vector2 GetOffsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vector2(1.0f) - pivot_); }

  void SetAnchorMin(const Vector2& anchor) { Set(anchorMin_, anchor); }
  void SetAnchorMax(const Vector2& anchor) { Set(anchorMax_, anchor); }
  void SetAnchors(const Vector2& min, const Vector2& max) {
    Set(anchorMin_, min);
    Set(anchorMax_, max);
  }
  void SetPivot(const Vector2& pivot) { Set(pivot_, pivot); }
  void SetAnchoredPosition(const Vector2& position) { Set(anchoredPosition_, position); }
  void SetSizeDelta(const Vector2& size) { Set(sizeDelta_, size); }
  // Each moves one corner and keeps the other where it is.
  void SetOffsetMin(const Vector2& offset);
  void SetOffsetMax(const Vector2& offset);

  Canvas* GetCanvas() const;  // the nearest canvas at or above this element
  Rect GetCanvasRect() const;  // canvas units from the canvas' bottom-left corner
  Rect GetScreenRect() const;  // pixels, bottom-left origin
  Vector2 GetSize() const;     // canvas units
  // This element's rect inside a parent rect (both canvas units), as GetCanvasRect does it.
  Rect LayOutIn(const Rect& parentArea) const;

  void Fields(FieldVisitor& visitor) override;

 protected:
  void Awake() override;
  void OnEnable() override { Moved(); }
  void OnDisable() override { Moved(); }

 private:
  void Set(Vector2& field, const Vector2& value) {
    if (field == value) return;
    field = value;
    Moved();
  }
  void Moved() const;  // the element's rect changed: what the pointer hits below it may have

  Vector2 anchorMin_{0.5f};
  Vector2 anchorMax_{0.5f};
  Vector2 pivot_{0.5f};
  Vector2 anchoredPosition_{0.0f};
  Vector2 sizeDelta_{100.0f};
};

}  // namespace engine
