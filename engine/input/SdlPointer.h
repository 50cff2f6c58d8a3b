#pragma once
#include <cstdint>

#include "engine/input/PointerSource.h"
#include "engine/input/ScriptedPointer.h"

union SDL_Event;

namespace engine {

// The pointer of an SDL window: the mouse's left button, or the first finger on a touch
// screen, in pixels of the logical screen (bottom-left origin) whatever the window's size.
// Edges are kept as the scripted pointer keeps them, so a click inside one frame is seen.
class SdlPointer final : public PointerSource {
 public:
  SdlPointer(int logicalWidth, int logicalHeight) : logicalWidth_(logicalWidth), logicalHeight_(logicalHeight) {}

  // The logical screen changed size (the browser's page was resized or turned).
  void SetLogicalSize(int logicalWidth, int logicalHeight) {
    logicalWidth_ = logicalWidth;
    logicalHeight_ = logicalHeight;
  }

  // Feeds one event of a window of the given size in window points; others are ignored.
  void HandleEvent(const SDL_Event& event, int windowWidth, int windowHeight);

  PointerSample Sample(uint64_t frame) override { return edges_.Sample(frame); }

 private:
  Vector2 FromWindow(float x, float y, int windowWidth, int windowHeight) const;

  int logicalWidth_;
  int logicalHeight_;
  ScriptedPointer edges_;
  bool fingerDown_ = false;
  int64_t finger_ = 0;  // the finger that steers while one is down
};

}  // namespace engine
