#pragma once
#include <functional>
#include <vector>

#include "engine/input/Screen.h"

namespace engine {

class Graphic;
class Transform;
class World;

// One enabled graphic of an enabled canvas, laid out. Later keys are drawn over earlier ones
// and take the pointer first: sorting order, then canvas in hierarchy order, then graphic.
struct PlacedGraphic {
  const Graphic* graphic = nullptr;
  Rect area;                 // canvas units
  Rect screenRect;           // pixels, bottom-left origin
  float scaleFactor = 1.0f;  // pixels per canvas unit
  int sortingOrder = 0;
  int canvasIndex = 0;
  int graphicIndex = 0;
};

// The one layout walk that drawing and pointer hits share: every object is visited once, laid
// out from its parent's rect, in hierarchy order. Starts at the world's top canvases when it has
// an event system (which keeps that list), else at its roots.
void WalkUi(const World& world, const std::function<void(const PlacedGraphic&)>& visit);

}  // namespace engine
