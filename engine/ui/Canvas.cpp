/*
 * Works out how large the canvas is in its own units from the screen's pixels and the reference
 * resolution. The pixel rect feeds the scale factor, and both feed the size. Setters, loaded
 * fields and enabling or disabling all report to the EventSystem, which then rebuilds its list of
 * hit targets.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/data/FieldVisitor.h"
#include "engine/ui/EventSystem.h"

namespace engine {

Rect Canvas::GetPixelRect() const {
  if (const Screen* screen = GetWorld().GetSystem<Screen>()) {
    return {0.0f, 0.0f, static_cast<float>(screen->GetWidth()), static_cast<float>(screen->GetHeight())};
  }
  return {0.0f, 0.0f, referenceResolution_.x, referenceResolution_.y};
}

float Canvas::GetScaleFactor() const {
  Rect pixels = GetPixelRect();
  // A degenerate screen or reference would divide by zero further on; show it unscaled instead.
  if (pixels.width <= 0.0f || pixels.height <= 0.0f || referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f) {
    return 1.0f;
  }
  // Logarithms make opposite ratios cancel: width at 2 times and height at half the reference give
  // 1 and -1, so a match of 0.5 yields 0 and a factor of 1, where a plain average would give 1.25.
  float widthScale = std::log2(pixels.width / referenceResolution_.x);
  float heightScale = std::log2(pixels.height / referenceResolution_.y);
  if (screenMatchMode_ == ScreenMatchMode::Expand) return std::exp2(std::min(widthScale, heightScale));
  return std::exp2(widthScale + (heightScale - widthScale) * matchWidthOrHeight_);
}

Vector2 Canvas::GetSize() const {
  Rect pixels = GetPixelRect();
  float scale = GetScaleFactor();
  return {pixels.width / scale, pixels.height / scale};
}

void Canvas::SetReferenceResolution(const Vector2& resolution) {
  referenceResolution_ = resolution;
  NoteChange();
}

void Canvas::SetMatchWidthOrHeight(float match) {
  matchWidthOrHeight_ = Clamp01(match);
  NoteChange();
}

void Canvas::SetScreenMatchMode(ScreenMatchMode mode) {
  screenMatchMode_ = mode;
  NoteChange();
}

void Canvas::SetSortingOrder(int order) {
  sortingOrder_ = order;
  NoteChange();
}

void Canvas::NoteChange() { EventSystem::MarkLayoutChangedIn(GetWorld()); }

void Canvas::Fields(FieldVisitor& visitor) {
  visitor("referenceResolution", referenceResolution_);
  visitor("matchWidthOrHeight", matchWidthOrHeight_);
  visitor("sortingOrder", sortingOrder_);
  visitor("screenMatchMode", screenMatchMode_);
  // Reading bypasses the setters, so the clamp and the change note are made up for here.
  if (!visitor.IsReading()) return;
  matchWidthOrHeight_ = Clamp01(matchWidthOrHeight_);
  NoteChange();
}

}  // namespace engine
