#pragma once
#include <functional>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/core/Math.h"
#include "engine/input/Screen.h"

namespace engine {

class Graphic;
class Transform;
class World;

// One enabled graphic of an enabled canvas, laid out. Later keys are drawn over earlier ones
// and take the pointer first: sorting order, then canvas in hierarchy order, then graphic.
// Rotation and scale of an element's Transform turn it and its children about its pivot after
// layout: `turn` takes a point of the laid-out area to where it is seen.
struct PlacedGraphic {
  const Graphic* graphic = nullptr;
  Rect area;                 // canvas units, as laid out
  Rect screenRect;           // pixels, bottom-left origin, as laid out
  glm::mat3 turn{1.0f};      // canvas units to canvas units, affine
  float scaleFactor = 1.0f;  // pixels per canvas unit
  int sortingOrder = 0;
  int canvasIndex = 0;
  int graphicIndex = 0;

  // The laid-out point (canvas units) seen at a canvas point; false when the element is scaled flat.
  bool ToArea(const Vector2& canvasPoint, Vector2& areaPoint) const;
  // `turn` in pixels: laid-out screen pixels to drawn ones.
  glm::mat3 GetScreenTurn() const;
};

// The one layout walk that drawing and pointer hits share: every object is visited once, laid
// out from its parent's rect, in hierarchy order. Starts at the world's top canvases when it has
// an event system (which keeps that list), else at its roots.
void WalkUi(const World& world, const std::function<void(const PlacedGraphic&)>& visit);

}  // namespace engine
