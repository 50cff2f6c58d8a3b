#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/data/EnumCodec.h"
#include "engine/input/Screen.h"

namespace engine {

enum class ScreenMatchMode { MatchWidthOrHeight, Expand };
template <>
struct EnumNames<ScreenMatchMode> {
  static constexpr const char* kNames[] = {"matchWidthOrHeight", "expand"};
};

// The root of a UI: elements under it are laid out in canvas units on a surface of the
// reference resolution, scaled to the screen by GetScaleFactor().
//
// Scale factor: matchWidthOrHeight 0 matches the width (the default: portrait phones differ
// mostly in height, so the layout keeps its full width and taller screens get more height),
// 1 matches the height, values between blend the two logarithmically. Expand instead takes the
// smaller of the two, so the canvas is never smaller than the reference either way: a tablet's
// squarer screen gets more width instead of less height.
// Without a Screen system the canvas assumes a screen of its reference resolution.
class Canvas final : public Behaviour {
 public:
  static constexpr Vector2 kReferenceResolution{Screen::kDefaultWidth, Screen::kDefaultHeight};

  Vector2 GetReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(const Vector2& resolution);
  float GetMatchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float match);
  ScreenMatchMode GetScreenMatchMode() const { return screenMatchMode_; }
  void SetScreenMatchMode(ScreenMatchMode mode);
  // Among overlapping canvases the higher order is on top; equal orders go by hierarchy order.
  int GetSortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);

  float GetScaleFactor() const;  // screen pixels per canvas unit
  Rect GetPixelRect() const;     // the screen, pixels, bottom-left origin
  Vector2 GetSize() const;       // canvas units

  void Fields(FieldVisitor& visitor) override;

 protected:
  void OnEnable() override { NoteChange(); }
  void OnDisable() override { NoteChange(); }

 private:
  void NoteChange();  // a canvas' place, size and order lay out what the pointer hits

  Vector2 referenceResolution_ = kReferenceResolution;
  float matchWidthOrHeight_ = 0.0f;
  int32_t sortingOrder_ = 0;
  ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
};

}  // namespace engine
