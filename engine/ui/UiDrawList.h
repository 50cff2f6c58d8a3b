#pragma once
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/core/Math.h"
#include "engine/input/Screen.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Graphic;
class World;

struct UiDrawItem {
  const Graphic* graphic = nullptr;
  Rect screenRect;          // pixels of the engine's Screen, bottom-left origin, as laid out
  float scaleFactor = 1.0f;  // pixels per canvas unit
  glm::mat3 transform{1.0f};  // laid-out pixels to drawn pixels: the rotation and scale of the element and its parents
  TextLayout text;            // of a label: its lines in the world's UiFonts
};

// What a renderer draws of the UI, back to front, in the order the event system hits it:
// sorting order, then canvas in hierarchy order, then graphic in hierarchy order. Only enabled
// graphics with a RectTransform under an enabled canvas, on active objects.
class UiDrawList {
 public:
  static std::vector<UiDrawItem> Collect(const World& world);
};

}  // namespace engine
