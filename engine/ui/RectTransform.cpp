/*
 * Works out where a UI element lies from its anchors, pivot and offsets. Nothing is cached: each
 * query climbs through the ancestors to a canvas or the screen, then lays the rects out on the way
 * back down. Changes to the layout values are reported to the event system, which keeps rects of
 * its own for pointer hits.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/FieldVisitor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

// Without a Screen system the canvas reference resolution stands in for the screen size.
Rect ScreenArea(const World& world) {
  if (const Screen* screen = world.GetSystem<Screen>()) {
    return {0.0f, 0.0f, static_cast<float>(screen->GetWidth()), static_cast<float>(screen->GetHeight())};
  }
  return {0.0f, 0.0f, Canvas::kReferenceResolution.x, Canvas::kReferenceResolution.y};
}

Rect WholeCanvas(const Canvas& canvas) {
  Vector2 size = canvas.GetSize();
  return {0.0f, 0.0f, size.x, size.y};
}

// The rectangle this element is laid out in: the nearest ancestor that is a canvas or has a rect.
Rect ParentArea(const RectTransform& element) {
  for (Transform* t = element.GetTransform().GetParent(); t; t = t->GetParent()) {
    GameObject& object = t->GetGameObject();
    // The canvas is tested before the rect because an object with both spans the whole canvas.
    // Ancestors with neither are skipped.
    if (const auto* canvas = object.GetComponent<Canvas>()) return WholeCanvas(*canvas);
    if (const auto* rect = object.GetComponent<RectTransform>()) return rect->GetCanvasRect();
  }
  return ScreenArea(element.GetWorld());
}

}  // namespace

void RectTransform::SetOffsetMin(const Vector2& offset) {
  // The opposite corner is derived from the two fields about to change, so it is read first. With
  // pivot 0.5 and offsetMax 50, an offset of 10 gives size 40 and position 30, and offsetMax is
  // still 30 + 20 = 50.
  Vector2 offsetMax = GetOffsetMax();
  Vector2 size = offsetMax - offset;
  Set(sizeDelta_, size);
  Set(anchoredPosition_, offset + size * pivot_);
}

void RectTransform::SetOffsetMax(const Vector2& offset) {
  Vector2 offsetMin = GetOffsetMin();
  Vector2 size = offset - offsetMin;
  Set(sizeDelta_, size);
  Set(anchoredPosition_, offset - size * (Vector2(1.0f) - pivot_));
}

// The Transform's rotation and scale turn the element about its pivot.
void RectTransform::Awake() { GetTransform().ReportTurns(); }

void RectTransform::Moved() const { EventSystem::NoteMoved(GetTransform()); }

Canvas* RectTransform::GetCanvas() const { return GetGameObject().GetComponentInParent<Canvas>(true); }

Rect RectTransform::GetCanvasRect() const {
  if (const auto* canvas = GetComponent<Canvas>()) return WholeCanvas(*canvas);
  return LayOutIn(ParentArea(*this));
}

Rect RectTransform::LayOutIn(const Rect& area) const {
  Vector2 origin{area.x, area.y};
  Vector2 size{area.width, area.height};
  // Each corner starts at its anchor point in the area. In a width of 200, both anchors at 0.5
  // with offsets of -50 and 50 give corners at 50 and 150.
  Vector2 cornerMin = origin + size * anchorMin_ + GetOffsetMin();
  Vector2 cornerMax = origin + size * anchorMax_ + GetOffsetMax();
  return {cornerMin.x, cornerMin.y, cornerMax.x - cornerMin.x, cornerMax.y - cornerMin.y};
}

Rect RectTransform::GetScreenRect() const {
  Rect rect = GetCanvasRect();
  const Canvas* canvas = GetCanvas();
  float scale = canvas ? canvas->GetScaleFactor() : 1.0f;
  return {rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale};
}

Vector2 RectTransform::GetSize() const {
  Rect rect = GetCanvasRect();
  return {rect.width, rect.height};
}

void RectTransform::Fields(FieldVisitor& visitor) {
  visitor("anchorMin", anchorMin_);
  visitor("anchorMax", anchorMax_);
  visitor("pivot", pivot_);
  visitor("anchoredPosition", anchoredPosition_);
  visitor("sizeDelta", sizeDelta_);
  // Reading writes the fields without Set, so one report follows once they are all in place.
  if (visitor.IsReading()) Moved();
}

}  // namespace engine
