#pragma once
#include "engine/core/Math.h"
#include "game/services/tutorial/ITutorialState.h"

// The pointing hand: it sways sideways on its rectangle, as a finger dragging would.
class RivoTutorialsHand final : public VelkGames::Tutorial::ITutorialsHand {
 public:
  float swayDistance = 180.0f;  // canvas units each way
  float swaySeconds = 1.6f;     // one full sway, real time (the game clock may stop)

  void Fields(engine::FieldVisitor& v) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Vector2 home{0.0f};
  double shownSince = 0.0;
};
