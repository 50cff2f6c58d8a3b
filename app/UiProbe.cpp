/*
 * Tells what a press or click at a screen point would reach: a raycast finds the graphic there,
 * and a climb through its parents finds the nearest object with an enabled handler. A label inside
 * a button therefore counts as the button.
 */
#include "app/UiProbe.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace rivo {
namespace {

// Accepts null and returns null, so a raycast that hit nothing can be passed straight in.
template <class Handler>
engine::GameObject* HandlerAbove(engine::GameObject* from) {
  for (engine::Transform* t = from ? &from->GetTransform() : nullptr; t; t = t->GetParent()) {
    for (auto& component : t->GetGameObject().GetComponents()) {
      if (dynamic_cast<Handler*>(component.get()) && !component->IsDestroyed() && component->IsEnabledSelf()) {
        return &t->GetGameObject();
      }
    }
  }
  return nullptr;
}

engine::GameObject* HitAt(const engine::World& world, const engine::Vector2& point) {
  engine::Graphic* hit = engine::EventSystem::Raycast(world, point);
  return hit ? &hit->GetGameObject() : nullptr;
}

}  // namespace

engine::GameObject* UiProbe::ClickTargetAt(const engine::World& world, const engine::Vector2& point) {
  return HandlerAbove<engine::PointerClickHandler>(HitAt(world, point));
}

std::optional<engine::Vector2> UiProbe::TapPoint(const engine::World& world, const engine::Button& button) {
  if (!button.CanBeOperated()) return std::nullopt;
  const auto* rect = button.GetGameObject().GetComponent<engine::RectTransform>();
  if (!rect) return std::nullopt;
  const engine::Rect area = rect->GetScreenRect();
  const engine::Vector2 centre(area.x + area.width * 0.5f, area.y + area.height * 0.5f);
  // When another element takes the click at the centre, the button gives no point, even if its
  // edges are uncovered.
  if (ClickTargetAt(world, centre) != &button.GetGameObject()) return std::nullopt;
  return centre;
}

bool UiProbe::IsFree(const engine::World& world, const engine::Vector2& point) {
  engine::GameObject* hit = HitAt(world, point);
  // A graphic with neither handler above it, such as a plain background, counts as free.
  return !HandlerAbove<engine::PointerClickHandler>(hit) && !HandlerAbove<engine::PointerDownHandler>(hit);
}

}  // namespace rivo
