#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class World;

// Turns the sampled pointer into notifications for the UI element under it. The element hit is
// the topmost raycast target: canvases by sorting order, then hierarchy order, and within a
// canvas the last active raycast-target graphic in hierarchy order that holds the pointer.
// A press and a release over the same click handler make a click.
//
// Runs in BeginFrame: add it to the world after Input so it sees this frame's sample (added
// before, it works one frame late). Raycasts walk only the UI: the canvases are looked up again
// whenever an object has been made or a scene loaded since the last look.
class EventSystem final : public WorldSystem {
 public:
  void BeginFrame(World& world) override;

  // The topmost raycast target under a screen point (pixels), null when there is none.
  static Graphic* Raycast(const World& world, const Vector2& screenPoint);
  // The element under the pointer as of this frame, and the object that took the current press.
  GameObject* GetHovered() const { return hoverChain_.empty() ? nullptr : hoverChain_.front().Get(); }
  GameObject* GetPressed() const { return downTarget_.Get(); }
  // Canvases not under another canvas, in hierarchy order.
  const std::vector<Ref<Canvas>>& GetTopCanvases(const World& world) const;

 private:
  void UpdateHover(GameObject* hit, const PointerEventData& event);

  std::vector<Ref<GameObject>> hoverChain_;  // the element under the pointer and its ancestors
  Ref<GameObject> downTarget_;
  Ref<GameObject> upTarget_;
  Ref<GameObject> clickTarget_;
  Vector2 pressPosition_{0.0f};
  mutable std::vector<Ref<Canvas>> topCanvases_;  // not under another canvas; hierarchy order
  mutable uint64_t canvasesNewestObject_ = 0;
  mutable int canvasesSceneLoad_ = -1;
};

}  // namespace engine
