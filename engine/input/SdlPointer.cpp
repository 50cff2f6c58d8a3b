/*
 * Translates SDL mouse and finger events into logical positions and feeds them to edges_, which
 * Sample reads. Mouse and finger share that one queue, while fingerDown_ and finger_ let a single
 * finger steer until it lifts.
 */
#include "engine/input/SdlPointer.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

// Window y grows downward and logical y upward, hence 1 - y / h. In a 540 by 960 window with a
// 1080 by 1920 logical screen, (135, 240) becomes (270, 1440). Sizes below 1 count as 1 to avoid
// dividing by zero.
Vector2 SdlPointer::FromWindow(float x, float y, int windowWidth, int windowHeight) const {
  float w = static_cast<float>(std::max(windowWidth, 1)), h = static_cast<float>(std::max(windowHeight, 1));
  return {x / w * static_cast<float>(logicalWidth_), (1.0f - y / h) * static_cast<float>(logicalHeight_)};
}

void SdlPointer::HandleEvent(const SDL_Event& event, int windowWidth, int windowHeight) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches come as finger events; SDL's copies of them as mouse clicks would press twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      {
        Vector2 at = FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y), windowWidth, windowHeight);
        if (event.type == SDL_MOUSEBUTTONDOWN) {
          edges_.Press(at.x, at.y);
        } else {
          // Release lifts at the last queued position, so the move must come first for the lift to
          // land where the button went up.
          edges_.MoveTo(at.x, at.y);
          edges_.Release();
        }
      }
      return;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      {
        Vector2 at = FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), windowWidth, windowHeight);
        edges_.MoveTo(at.x, at.y);
      }
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    // Passing a window size of 1 by 1 makes FromWindow take the fractions as they are.
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window.
      Vector2 at = FromWindow(event.tfinger.x, event.tfinger.y, 1, 1);
      if (event.type == SDL_FINGERDOWN) {
        // Further fingers are ignored while one is down, and their later events fail the finger_
        // test below.
        if (fingerDown_) return;
        fingerDown_ = true;
        finger_ = event.tfinger.fingerId;
        edges_.Press(at.x, at.y);
      } else if (fingerDown_ && event.tfinger.fingerId == finger_) {
        edges_.MoveTo(at.x, at.y);
        if (event.type == SDL_FINGERUP) {
          fingerDown_ = false;
          edges_.Release();
        }
      }
      return;
    }
    default:
      return;
  }
}

}  // namespace engine
