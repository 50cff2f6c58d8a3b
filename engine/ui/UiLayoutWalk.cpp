/*
 * Walks the object tree depth first, laying out each element from its parent's rect and handing
 * every enabled graphic to a callback. The layout area and the turn travel separately: rects stay
 * unrotated, while the turn gathers rotation and scale down the tree. PlacedGraphic's methods then
 * apply that turn to pointer positions and to drawing.
 */
#include "engine/ui/UiLayoutWalk.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// What a canvas sets for the elements below it, plus the turn gathered so far. It is passed by
// value, so siblings do not affect each other.
struct Layer {
  bool enabled = false;  // under an enabled canvas; graphics outside one are neither drawn nor hit
  int sortingOrder = 0;
  int canvasIndex = 0;
  float scale = 1.0f;
  glm::mat3 turn{1.0f};
};

// The element's own rotation and scale about its pivot, in the plane of the canvas.
glm::mat3 OwnTurn(const Transform& transform, const RectTransform& rect, const Rect& area) {
  const Quaternion rotation = transform.GetLocalRotation();
  const Vector3 scale = transform.GetLocalScale();
  if (rotation == Identity() && scale == Vector3(1.0f)) return glm::mat3(1.0f);
  const glm::mat3 linear = glm::mat3_cast(rotation) * glm::mat3(glm::vec3(scale.x, 0, 0), glm::vec3(0, scale.y, 0), glm::vec3(0, 0, 1));
  const Vector2 pivot = Vector2(area.x, area.y) + Vector2(area.width, area.height) * rect.GetPivot();
  glm::mat3 turn(1.0f);
  // Only the x and y parts are kept, so a tilt out of the canvas plane shows as foreshortening
  // without perspective.
  turn[0] = glm::vec3(linear[0].x, linear[0].y, 0.0f);
  turn[1] = glm::vec3(linear[1].x, linear[1].y, 0.0f);
  // The shift brings the pivot back to where it was: with pivot (50, 20) and scale 2 it moves to
  // (100, 40), so the shift is (-50, -20).
  const Vector2 moved = Vector2(turn * glm::vec3(pivot, 1.0f));
  turn[2] = glm::vec3(pivot - moved, 1.0f);
  return turn;
}

struct Walk {
  void Visit(const Transform& transform, Layer layer, Rect area) {
    const GameObject& object = transform.GetGameObject();
    if (!object.IsActiveInHierarchy()) return;
    const auto* rect = object.GetComponent<RectTransform>();
    if (const auto* canvas = object.GetComponent<Canvas>()) {
      // A canvas starts afresh: the turn left out here falls back to identity, and a nested canvas
      // ignores its parent's area and enabled state. Disabled canvases use up an index too.
      layer = {canvas->IsEnabled(), canvas->GetSortingOrder(), canvasCount++, canvas->GetScaleFactor()};
      Vector2 size = canvas->GetSize();
      area = {0.0f, 0.0f, size.x, size.y};
    } else if (rect) {
      area = rect->LayOutIn(area);
      // The parent's turn stands on the left, so a point takes the element's own turn first and
      // then its parents'.
      layer.turn = layer.turn * OwnTurn(transform, *rect, area);
    }
    if (layer.enabled && rect) {
      for (auto& component : object.GetComponents()) {
        auto* graphic = ComponentCast<const Graphic>(component.get());
        if (!graphic || component->IsDestroyed()) continue;
        // Counted before the enabled check, so disabling a graphic does not renumber the others.
        const int index = graphicCount++;
        if (!graphic->IsEnabled()) continue;
        Rect screen{area.x * layer.scale, area.y * layer.scale, area.width * layer.scale, area.height * layer.scale};
        visit({graphic, area, screen, layer.turn, layer.scale, layer.sortingOrder, layer.canvasIndex, index});
      }
    }
    for (const Transform* child : transform.GetChildren()) Visit(*child, layer, area);
  }

  // Borrowed from WalkUi's caller, so a Walk must not outlive that call.
  const std::function<void(const PlacedGraphic&)>& visit;
  int canvasCount = 0;
  int graphicCount = 0;
};

}  // namespace

bool PlacedGraphic::ToArea(const Vector2& canvasPoint, Vector2& areaPoint) const {
  if (turn == glm::mat3(1.0f)) {
    areaPoint = canvasPoint;
    return true;
  }
  // An element scaled to zero along an axis has no inverse, so no laid-out point can be found.
  if (std::abs(glm::determinant(turn)) < 1e-8f) return false;
  areaPoint = Vector2(glm::inverse(turn) * glm::vec3(canvasPoint, 1.0f));
  return true;
}

glm::mat3 PlacedGraphic::GetScreenTurn() const {
  if (turn == glm::mat3(1.0f)) return turn;
  glm::mat3 toPixels(1.0f), toUnits(1.0f);
  toPixels[0][0] = toPixels[1][1] = scaleFactor;
  toUnits[0][0] = toUnits[1][1] = 1.0f / scaleFactor;
  // Read from the right: pixels to units, turn, back to pixels. At scale 2 a shift of 10 units
  // becomes 20 pixels, while rotation is unchanged.
  return toPixels * turn * toUnits;
}

void WalkUi(const World& world, const std::function<void(const PlacedGraphic&)>& visit) {
  Walk walk{visit};
  // Above the first canvas nothing is laid out, so no area is needed there.
  if (const auto* events = world.GetSystem<EventSystem>()) {
    for (const Ref<Canvas>& canvas : events->GetTopCanvases(world)) {
      if (canvas) walk.Visit(canvas->GetTransform(), {}, Rect{});
    }
  } else {
    for (const Transform* root : world.GetRoots()) walk.Visit(*root, {}, Rect{});
  }
}

}  // namespace engine
