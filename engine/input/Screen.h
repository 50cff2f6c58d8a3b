#pragma once
#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class World;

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
  // The phone screen the game is laid out for, and every default size says so.
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;

  Screen(int width = kDefaultWidth, int height = kDefaultHeight) { SetSize(width, height); }

  // The size of the world's screen, pixels; the default size when the world has none.
  static Vector2 SizeIn(const World& world);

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
