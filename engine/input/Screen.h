#pragma once
#include "engine/core/WorldSystem.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  bool Contains(float px, float py) const { return px >= x && px <= x + width && py >= y && py <= y + height; }
  bool operator==(const Rect&) const = default;
};

// Screen metrics in pixels, bottom-left origin. The safe area is the part not covered by
// notches and system bars; it defaults to the whole screen.
class Screen final : public WorldSystem {
 public:
  Screen(int width = 1080, int height = 1920) { SetSize(width, height); }

  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  Rect GetSafeArea() const { return safeArea_; }
  float GetDpi() const { return dpi_; }

  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
    safeArea_ = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
  }
  void SetSafeArea(const Rect& area) { safeArea_ = area; }
  void SetDpi(float dpi) { dpi_ = dpi; }

 private:
  int width_ = 0;
  int height_ = 0;
  Rect safeArea_;
  float dpi_ = 420.0f;
};

}  // namespace engine
