/*
 * Keeps a list of arrow and target pairs and places the arrows in LateUpdate, from each target's
 * projected screen point. Place divides the pixels by the canvas scale, shifts them to the area's
 * origin, clamps the result to the area and turns the pointer toward the target. Removing a target
 * destroys its arrow, while a target that has merely vanished keeps its entry and has its arrow
 * hidden.
 */
#include "game/ui/FounderUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Instantiate.h"

namespace VelkGames::UI {

void FounderUI::Fields(engine::FieldVisitor& v) {
  v("_canvas", _canvas);
  v("_arrowUIPrefab", _arrowUIPrefab);
  v("_yOffsetTarget", _yOffsetTarget);
  v("_parent", _parent);
  v("_camera", _camera);
}

ArrowUI* FounderUI::AddTargetFinish(engine::Transform& target) {
  if (!_arrowUIPrefab) return nullptr;
  ArrowUI* arrow = engine::Instantiate(GetWorld(), *_arrowUIPrefab, _parent.Get());
  if (arrow) _targetsNode.emplace_back(arrow, &target);
  return arrow;
}

// Drops only the first pair found, so a target added twice needs two calls.
void FounderUI::RemoveTarget(const engine::Transform& generator) {
  for (auto it = _targetsNode.begin(); it != _targetsNode.end(); ++it) {
    if (it->second.Get() != &generator) continue;
    // Copied out first, because the erase invalidates the iterator the arrow is reached through.
    engine::Ref<ArrowUI> arrow = it->first;
    _targetsNode.erase(it);
    if (arrow) GetWorld().Destroy(arrow->GetGameObject());
    return;
  }
}

// LateUpdate never switches an arrow back on, so arrows hidden here stay hidden until the next
// call with true.
void FounderUI::SwitcherAll(bool isActivate) {
  for (auto& [arrow, target] : _targetsNode) {
    if (arrow) arrow->GetGameObject().SetActive(isActivate);
  }
}

engine::Camera* FounderUI::GetCamera() {
  if (!_camera) _camera = engine::Camera::GetMain(GetWorld());
  return _camera.Get();
}

bool FounderUI::IsBehind(const engine::Vector3& point) {
  engine::Camera* camera = GetCamera();
  if (!camera) return false;
  const engine::Transform& view = camera->GetTransform();
  // Negative when the point lies on the far side of the plane through the camera, across its view
  // direction.
  return glm::dot(view.GetForward(), point - view.GetPosition()) < 0.0f;
}

void FounderUI::RotateArrow(const engine::Vector2& direction, engine::RectTransform& rotateItem) {
  // Angle 0 is along +x, so the pointer's art has to face right when unturned; a direction of (0,
  // -1) gives -90 degrees.
  float angle = std::atan2(direction.y, direction.x) * kRadiansToDegrees;
  rotateItem.GetTransform().SetRotation(engine::AngleAxis(angle, engine::Vector3(0.0f, 0.0f, 1.0f)));
}

void FounderUI::LateUpdate() {
  if (_targetsNode.empty() || !_canvas) return;
  engine::Camera* camera = GetCamera();
  if (!camera) return;
  float scale = _canvas->GetScaleFactor();
  engine::Rect pixels = _canvas->GetPixelRect();
  engine::Rect area{0.0f, 0.0f, pixels.width / scale, pixels.height / scale};
  // Arrows stay inside their parent's rect, so a parent kept clear of the HUD keeps them clear too.
  if (const auto* parentRect = _parent ? _parent->GetGameObject().GetComponent<engine::RectTransform>() : nullptr) {
    area = parentRect->GetCanvasRect();
  }
  for (auto& [arrow, target] : _targetsNode) {
    if (!arrow) continue;
    if (!target) {
      arrow->GetGameObject().SetActive(false);
      continue;
    }
    Place(*arrow, *target, *camera, scale, area);
  }
}

void FounderUI::Place(ArrowUI& arrow, const engine::Transform& target, engine::Camera& camera, float scale,
                      const engine::Rect& area) {
  engine::RectTransform* rect = arrow.GetRectTransform();
  if (!rect) return;
  engine::Vector3 targetPosition = target.GetPosition();
  engine::Vector3 screen = camera.WorldToScreenPoint(targetPosition);
  float x = screen.x / scale - area.x;
  float yRaw = screen.y / scale - area.y;
  float y = yRaw;
  engine::Vector2 aim(x, yRaw);
  if (IsBehind(targetPosition)) {
    x = -x;
    aim = engine::Vector2(x, -yRaw);
    // The clamp below turns these into edges: kBehindTopY ends up one margin under the area's top,
    // and 0 one margin above its bottom unless the offset lifts it further.
    y = camera.GetTransform().GetPosition().y < targetPosition.y ? kBehindTopY : 0.0f;
  }
  // Half the arrow's width, used on both axes: a width of 100 in an area 1000 wide gives 50, so an
  // x of 1200 lands on 950.
  float margin = 0.5f * rect->GetSizeDelta().x;
  // A margin wider than half the canvas pins the arrow to the far side, as a plain clamp would.
  auto clamp = [margin](float value, float size) { return std::min(std::max(value, margin), size - margin); };
  engine::Vector2 position(clamp(x, area.width), clamp(y + _yOffsetTarget, area.height));
  rect->SetAnchoredPosition(position);
  // aim leaves out _yOffsetTarget, so an arrow raised above a visible target points down at it.
  if (engine::RectTransform* pointer = arrow.GetArrowRectTransform()) RotateArrow(aim - position, *pointer);
}

}  // namespace VelkGames::UI
