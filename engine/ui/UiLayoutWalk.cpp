#include "engine/ui/UiLayoutWalk.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

struct Layer {
  bool enabled = false;  // under an enabled canvas; graphics outside one are neither drawn nor hit
  int sortingOrder = 0;
  int canvasIndex = 0;
  float scale = 1.0f;
};

struct Walk {
  void Visit(const Transform& transform, Layer layer, Rect area) {
    const GameObject& object = transform.GetGameObject();
    if (!object.IsActiveInHierarchy()) return;
    const auto* rect = object.GetComponent<RectTransform>();
    if (const auto* canvas = object.GetComponent<Canvas>()) {
      layer = {canvas->IsEnabled(), canvas->GetSortingOrder(), canvasCount++, canvas->GetScaleFactor()};
      Vector2 size = canvas->GetSize();
      area = {0.0f, 0.0f, size.x, size.y};
    } else if (rect) {
      area = rect->LayOutIn(area);
    }
    if (layer.enabled && rect) {
      for (auto& component : object.GetComponents()) {
        auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (!graphic || component->IsDestroyed()) continue;
        const int index = graphicCount++;
        if (!graphic->IsEnabled()) continue;
        Rect screen{area.x * layer.scale, area.y * layer.scale, area.width * layer.scale, area.height * layer.scale};
        visit({graphic, area, screen, layer.scale, layer.sortingOrder, layer.canvasIndex, index});
      }
    }
    for (const Transform* child : transform.GetChildren()) Visit(*child, layer, area);
  }

  const std::function<void(const PlacedGraphic&)>& visit;
  int canvasCount = 0;
  int graphicCount = 0;
};

}  // namespace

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
