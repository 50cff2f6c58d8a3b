#pragma once
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/ui/ArrowUI.h"

namespace VelkGames::UI {

// Keeps an arrow on screen for each tracked object: above it while in view, on the nearest
// edge when out of view, on the top or bottom edge when behind the camera. The edges are those
// of `_parent`'s rect (the whole canvas when it spans it).
class FounderUI : public engine::Behaviour {
 public:
  static constexpr float kBehindTopY = 2960.0f;  // canvas units; beyond any canvas height
  static constexpr float kRadiansToDegrees = 57.29578f;

  engine::Ref<engine::Canvas> _canvas;
  engine::Ref<ArrowUI> _arrowUIPrefab;
  float _yOffsetTarget = 0.0f;  // canvas units above the target's screen point
  engine::Ref<engine::Transform> _parent;
  engine::Ref<engine::Camera> _camera;  // empty: the main camera, looked up once

  void Fields(engine::FieldVisitor& v) override;

  ArrowUI* AddTargetFinish(engine::Transform& target);
  void RemoveTarget(const engine::Transform& generator);
  void SwitcherAll(bool isActivate);
  bool IsBehind(const engine::Vector3& point);
  void RotateArrow(const engine::Vector2& direction, engine::RectTransform& rotateItem);
  engine::Camera* GetCamera();

  size_t GetTargetCount() const { return _targetsNode.size(); }

 protected:
  void LateUpdate() override;

 private:
  // `area`: the rect arrows are kept in, canvas units.
  void Place(ArrowUI& arrow, const engine::Transform& target, engine::Camera& camera, float scale,
             const engine::Rect& area);

  // Insertion order is the placement order.
  std::vector<std::pair<engine::Ref<ArrowUI>, engine::Ref<engine::Transform>>> _targetsNode;
};

}  // namespace VelkGames::UI
