#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Screen.h"

namespace engine {

class Graphic;
class Image;
class World;

struct UiDrawItem {
  const Graphic* graphic = nullptr;
  Rect screenRect;          // pixels of the engine's Screen, bottom-left origin
  float scaleFactor = 1.0f;  // pixels per canvas unit
};

// What a renderer draws of the UI, back to front, in the order the event system hits it:
// sorting order, then canvas in hierarchy order, then graphic in hierarchy order. Only enabled
// graphics with a RectTransform under an enabled canvas, on active objects.
class UiDrawList {
 public:
  static std::vector<UiDrawItem> Collect(const World& world);

  // Triangles (three points each) covering the shown part of an image inside `rect`.
  static std::vector<Vector2> ImageShape(const Image& image, const Rect& rect);
};

}  // namespace engine
