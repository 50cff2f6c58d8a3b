/*
 * Finds the graphic under the pointer and turns pointer input into enter, exit, down, up and click
 * calls on handlers. Each frame BeginFrame gets the hit from HitAt, updates the hover chain, then
 * deals with a press and after it a release. HitAt keeps the placed raycast targets and the last
 * hit until the layout is marked changed, the screen size differs or, for the hit alone, the
 * pointer moves. Objects remembered between frames are held as Refs and looked up again before
 * use, since handlers can destroy them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

bool IsLive(const Component& component) {
  return !component.IsDestroyed() && component.IsEnabledSelf() && component.GetGameObject().IsActiveInHierarchy();
}

template <class Handler>
bool HasHandler(const GameObject& object) {
  for (auto& component : object.GetComponents()) {
    if (ComponentCast<Handler>(component.get()) && IsLive(*component)) return true;
  }
  return false;
}

// The nearest object from `from` upward with a live handler of that kind.
template <class Handler>
GameObject* FindHandler(GameObject* from) {
  // The walk starts at the object itself, so a hit on a label inside a button reaches the button
  // when the label has no such handler.
  for (Transform* t = from ? &from->GetTransform() : nullptr; t; t = t->GetParent()) {
    if (HasHandler<Handler>(t->GetGameObject())) return &t->GetGameObject();
  }
  return nullptr;
}

// Calls every live handler of the object; a handler may destroy or deactivate the others.
template <class Handler, class Call>
void Send(GameObject* object, Call&& call) {
  if (!object) return;
  // Receivers are collected before the first call, because a handler may change the component list
  // being walked. Each is then checked again just before its own call.
  std::vector<Ref<Component>> receivers;
  for (auto& component : object->GetComponents()) {
    if (ComponentCast<Handler>(component.get()) && IsLive(*component)) receivers.emplace_back(component.get());
  }
  for (auto& receiver : receivers) {
    if (Component* component = receiver.Get(); component && IsLive(*component)) call(*ComponentCast<Handler>(component));
  }
}

// The hit object comes first, then its ancestors up to the root; a null hit gives an empty chain.
std::vector<Ref<GameObject>> ChainOf(GameObject* hit) {
  std::vector<Ref<GameObject>> chain;
  for (Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->GetParent()) chain.emplace_back(&t->GetGameObject());
  return chain;
}

bool Holds(const std::vector<Ref<GameObject>>& chain, const GameObject* object) {
  return std::any_of(chain.begin(), chain.end(), [&](const Ref<GameObject>& each) { return each.Get() == object; });
}

// The topmost of the raycast targets offered, in walk order, that hold a screen point.
class TopmostHit {
 public:
  explicit TopmostHit(const Vector2& screenPoint) : screenPoint_(screenPoint) {}
  void Offer(const PlacedGraphic& placed) {
    Vector2 point;
    // Dividing by the scale factor turns screen pixels into canvas units, which ToArea maps into
    // the space of the graphic's area.
    if (!placed.ToArea(screenPoint_ / placed.scaleFactor, point) || !placed.area.Contains(point.x, point.y)) return;
    std::tuple<int, int, int> key{placed.sortingOrder, placed.canvasIndex, placed.graphicIndex};
    // Keys compare by sorting order, then canvas, then graphic: (1, 0, 0) beats (0, 3, 9). On an
    // equal key the later offer wins.
    if (hit_ && key < key_) return;
    hit_ = placed.graphic;
    key_ = key;
  }
  Graphic* Get() const { return const_cast<Graphic*>(hit_); }

 private:
  Vector2 screenPoint_;
  const Graphic* hit_ = nullptr;
  std::tuple<int, int, int> key_;
};

bool IsLiveTarget(const Component& component) {
  const auto* graphic = ComponentCast<const Graphic>(&component);
  return graphic && graphic->IsRaycastTarget() && graphic->IsEnabled() && !component.IsDestroyed();
}

bool HoldsLiveTarget(const Transform& element) {
  const GameObject& object = element.GetGameObject();
  // An inactive object rules out its whole subtree, so its children are not visited.
  if (!object.IsActiveInHierarchy()) return false;
  for (auto& component : object.GetComponents()) {
    if (IsLiveTarget(*component)) return true;
  }
  for (const Transform* child : element.GetChildren()) {
    if (HoldsLiveTarget(*child)) return true;
  }
  return false;
}

}  // namespace

const std::vector<Ref<Canvas>>& EventSystem::GetTopCanvases(const World& world) const {
  // The list is reused while the newest instance id, the scene load count and the hierarchy
  // version all stand still. A new canvas changes the first and a move to another parent is left
  // to the last.
  const uint64_t newest = Object::GetNewestInstanceId();
  if (newest == canvasesNewestObject_ && world.GetSceneLoadCount() == canvasesSceneLoad_ &&
      world.GetHierarchyVersion() == canvasesHierarchy_) {
    return topCanvases_;
  }
  canvasesNewestObject_ = newest;
  canvasesSceneLoad_ = world.GetSceneLoadCount();
  canvasesHierarchy_ = world.GetHierarchyVersion();
  topCanvases_.clear();
  for (Canvas* canvas : world.FindObjectsOfType<Canvas>(true)) {
    const Transform* parent = canvas->GetTransform().GetParent();
    // A canvas with another canvas above it is left out, so the list holds just the outermost
    // ones.
    if (!parent || !parent->GetGameObject().GetComponentInParent<Canvas>(true)) topCanvases_.emplace_back(canvas);
  }
  return topCanvases_;
}

// Walks the UI afresh on each call and leaves the targets and hit cached by HitAt alone.
Graphic* EventSystem::Raycast(const World& world, const Vector2& screenPoint) {
  TopmostHit hit(screenPoint);
  WalkUi(world, [&](const PlacedGraphic& placed) {
    if (placed.graphic->IsRaycastTarget()) hit.Offer(placed);
  });
  return hit.Get();
}

void EventSystem::MarkLayoutChangedIn(const World& world) {
  if (auto* events = world.GetSystem<EventSystem>()) events->MarkLayoutChanged();
}

void EventSystem::NoteMoved(const Transform& element) {
  // Moving an element with no live raycast target beneath it cannot change what the pointer hits,
  // so the cached targets stay.
  if (HoldsLiveTarget(element)) MarkLayoutChangedIn(element.GetGameObject().GetWorld());
}

Graphic* EventSystem::HitAt(World& world, const Vector2& screenPoint) {
  const Screen* screen = world.GetSystem<Screen>();
  // Without a Screen both sizes are -1, which still compares equal from one frame to the next and
  // so causes no rebuild.
  const int width = screen ? screen->GetWidth() : -1;
  const int height = screen ? screen->GetHeight() : -1;
  if (layoutChanged_ || width != screenWidth_ || height != screenHeight_) {
    // Cleared before the walk, so a change marked during it leads to another rebuild on the next
    // call.
    layoutChanged_ = false;
    screenWidth_ = width;
    screenHeight_ = height;
    targets_.clear();
    WalkUi(world, [&](const PlacedGraphic& placed) {
      if (placed.graphic->IsRaycastTarget()) targets_.push_back(placed);
    });
    // The old hit came from the old targets, so it is dropped even if the pointer has not moved.
    hitKnown_ = false;
  }
  if (!hitKnown_ || screenPoint != hitPoint_) {
    TopmostHit hit(screenPoint);
    for (const PlacedGraphic& placed : targets_) hit.Offer(placed);
    hit_ = hit.Get();
    hitPoint_ = screenPoint;
    hitKnown_ = true;
  }
  return hit_;
}

void EventSystem::BeginFrame(World& world) {
  if (!listening_) {
    world.SetPlacementListener([](Transform& moved) { NoteMoved(moved); });
    listening_ = true;
  }
  const Input* input = world.GetSystem<Input>();
  if (!input) return;
  PointerEventData event{input->GetPointerPosition(), pressPosition_};
  Graphic* graphic = HitAt(world, event.position);
  // Kept as a Ref because the hover handlers run next and may destroy the object before the press
  // is handled.
  Ref<GameObject> hit = graphic ? &graphic->GetGameObject() : nullptr;
  UpdateHover(hit.Get(), event);

  if (input->GetPointerDown()) {
    pressPosition_ = event.position;
    event.pressPosition = pressPosition_;
    // All three targets are chosen before any down handler runs, so what that handler changes in
    // the hierarchy does not affect the choice. They can be three different objects on the way up
    // from the hit.
    downTarget_ = FindHandler<PointerDownHandler>(hit.Get());
    upTarget_ = FindHandler<PointerUpHandler>(hit.Get());
    clickTarget_ = FindHandler<PointerClickHandler>(hit.Get());
    Send<PointerDownHandler>(downTarget_.Get(), [&](PointerDownHandler& h) { h.OnPointerDown(event); });
  }
  // Checked after the press, so a press and release within one frame still make a click.
  if (input->GetPointerUp()) {
    // The press is cleared before handlers are called, so it is over whatever they do.
    Ref<GameObject> upTarget = upTarget_;
    Ref<GameObject> clickTarget = clickTarget_;
    downTarget_.Reset();
    upTarget_.Reset();
    clickTarget_.Reset();
    Send<PointerUpHandler>(upTarget.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(event); });
    GameObject* released = FindHandler<PointerClickHandler>(hit.Get());
    // A click needs the release to lead to the same object as the press. Pressing on button A and
    // releasing over button B sends the up call to A's target and no click.
    if (released && released == clickTarget.Get()) {
      Send<PointerClickHandler>(released, [&](PointerClickHandler& h) { h.OnPointerClick(event); });
    }
  }
}

void EventSystem::UpdateHover(GameObject* hit, const PointerEventData& event) {
  // A null hit with a chain left over goes on, so that the objects still in it get their exit
  // calls.
  if (hit == GetHovered() && (hit || hoverChain_.empty())) return;
  std::vector<Ref<GameObject>> previous = std::move(hoverChain_);
  hoverChain_ = ChainOf(hit);
  for (auto& left : previous) {
    // Ancestors shared by both chains get neither call: moving from one child of a panel to its
    // sibling exits the first child and enters the second, while the panel stays hovered.
    if (!Holds(hoverChain_, left.Get())) Send<PointerExitHandler>(left.Get(), [&](PointerExitHandler& h) { h.OnPointerExit(event); });
  }
  // The loop runs over a copy, so it does not depend on hoverChain_ staying unchanged while
  // handlers run.
  const std::vector<Ref<GameObject>> current = hoverChain_;
  for (auto& entered : current) {
    if (!Holds(previous, entered.Get())) Send<PointerEnterHandler>(entered.Get(), [&](PointerEnterHandler& h) { h.OnPointerEnter(event); });
  }
}

}  // namespace engine
