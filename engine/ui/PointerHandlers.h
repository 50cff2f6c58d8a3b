#pragma once
#include "engine/core/Math.h"

namespace engine {

// What the event system tells a pointer handler.
struct PointerEventData {
  Vector2 position{0.0f};       // pixels, bottom-left origin
  Vector2 pressPosition{0.0f};  // where the current press went down
};

// Interfaces for components that want pointer notifications. A component takes only the ones
// it implements; each goes to the nearest object, from the element under the pointer upward,
// that has a handler for it (enter and exit go to every object the pointer enters or leaves).
class PointerDownHandler {
 public:
  virtual void OnPointerDown(const PointerEventData& event) = 0;

 protected:
  ~PointerDownHandler() = default;
};

// Sent to the object that took the press, wherever the pointer is released.
class PointerUpHandler {
 public:
  virtual void OnPointerUp(const PointerEventData& event) = 0;

 protected:
  ~PointerUpHandler() = default;
};

// A press and a release over the same handler.
class PointerClickHandler {
 public:
  virtual void OnPointerClick(const PointerEventData& event) = 0;

 protected:
  ~PointerClickHandler() = default;
};

class PointerEnterHandler {
 public:
  virtual void OnPointerEnter(const PointerEventData& event) = 0;

 protected:
  ~PointerEnterHandler() = default;
};

class PointerExitHandler {
 public:
  virtual void OnPointerExit(const PointerEventData& event) = 0;

 protected:
  ~PointerExitHandler() = default;
};

}  // namespace engine
