#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiLayoutWalk.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class Transform;
class World;

// Turns the sampled pointer into notifications for the UI element under it. The element hit is
// the topmost raycast target: canvases by sorting order, then hierarchy order, and within a
// canvas the last active raycast-target graphic in hierarchy order that holds the pointer.
// A press and a release over the same click handler make a click.
//
// Runs in BeginFrame: add it to the world after Input so it sees this frame's sample (added
// before, it works one frame late). Raycasts walk only the UI: the canvases are looked up again
// whenever an object has been made, a scene loaded or the hierarchy changed since the last look.
//
// The frame's hit is worked out again only when the pointer or the UI changed: the raycast
// targets stay as laid out until an element that holds one (itself or below it) moves, turns,
// is reparented or reordered, a target appears, goes or stops being one, a canvas changes, or
// the screen's size does; in between a moved pointer is tested against the kept rects.
class EventSystem final : public WorldSystem {
 public:
  void BeginFrame(World& world) override;

  // What the pointer can hit may have changed: the next frame lays the UI out again.
  void MarkLayoutChanged() { layoutChanged_ = true; }
  // The same, for the world's event system if it has one.
  static void MarkLayoutChangedIn(const World& world);
  // Tells the world's event system that an element moved or turned, when anything the pointer
  // can hit lies at or below it.
  static void NoteMoved(const Transform& element);

  // The topmost raycast target under a screen point (pixels), null when there is none.
  static Graphic* Raycast(const World& world, const Vector2& screenPoint);
  // The element under the pointer as of this frame, and the object that took the current press.
  GameObject* GetHovered() const { return hoverChain_.empty() ? nullptr : hoverChain_.front().Get(); }
  GameObject* GetPressed() const { return downTarget_.Get(); }
  // Canvases not under another canvas, in hierarchy order.
  const std::vector<Ref<Canvas>>& GetTopCanvases(const World& world) const;

 private:
  void UpdateHover(GameObject* hit, const PointerEventData& event);
  Graphic* HitAt(World& world, const Vector2& screenPoint);

  std::vector<Ref<GameObject>> hoverChain_;  // the element under the pointer and its ancestors
  Ref<GameObject> downTarget_;
  Ref<GameObject> upTarget_;
  Ref<GameObject> clickTarget_;
  Vector2 pressPosition_{0.0f};
  mutable std::vector<Ref<Canvas>> topCanvases_;  // not under another canvas; hierarchy order
  mutable uint64_t canvasesNewestObject_ = 0;
  mutable int canvasesSceneLoad_ = -1;
  mutable uint64_t canvasesHierarchy_ = 0;
  bool listening_ = false;  // told of hierarchy moves by the world
  bool layoutChanged_ = true;
  int screenWidth_ = -1;
  int screenHeight_ = -1;
  std::vector<PlacedGraphic> targets_;  // the raycast targets as last laid out, in walk order
  bool hitKnown_ = false;
  Vector2 hitPoint_{0.0f};
  Graphic* hit_ = nullptr;
};

}  // namespace engine
