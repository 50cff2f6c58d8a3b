#pragma once
#include "engine/core/Behaviour.h"

namespace VelkGames::UI {

// A screen's panel that grows into place each time it shows, through the shared transform
// tweens; only its look changes, never what the screen does or when.
class ScreenEntranceUI : public engine::Behaviour {
 public:
  float startScale = 0.6f;  // of the panel's full size
  float seconds = 0.25f;    // game time to full size

  void Fields(engine::FieldVisitor& v) override;

 protected:
  void OnEnable() override;
};

}  // namespace VelkGames::UI
