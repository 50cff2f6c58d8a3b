#pragma once
#include "engine/core/Behaviour.h"
#include "engine/input/Screen.h"

namespace engine {

// Fits this object's RectTransform to the screen's safe area (the part free of notches and
// system bars) by setting its anchors, with zero offsets. Meant for a child that the parent
// lays out over the whole canvas. Follows changes of the screen or its safe area each frame.
class SafeArea final : public Behaviour {
 public:
  void Apply();  // fits now; nothing happens without a Screen or a RectTransform

 protected:
  void OnEnable() override { Apply(); }
  void Update() override;

 private:
  Rect appliedArea_;
  int appliedWidth_ = 0;
  int appliedHeight_ = 0;
};

}  // namespace engine
