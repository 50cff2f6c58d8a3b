#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/RivoManagersContainer.h"
#include "game/services/tutorial/ITutorialState.h"

class RivoTutorialManager;

// Shows the hand on its own place until the player drags a finger across the screen.
class RivoDragTutorialState final : public VelkGames::Tutorial::ITutorialState<RivoGameConfig, RivoManagersContainer> {
 public:
  engine::Ref<RivoTutorialManager> manager;  // gives the hand
  float dragShare = 0.04f;                   // of the screen width: shorter moves are taps

  void Fields(engine::FieldVisitor& v) override;
  void Init(const RivoGameConfig&, RivoManagersContainer&) override {}
  void StartState() override;
  bool IsForceTutorial() override { return false; }
  bool IsReadyOnStart() override { return true; }
  void ShowHand(const engine::Vector3& position) override;
  void HideHand() override;

 protected:
  void Update() override;

 private:
  bool waiting = false;
  bool pressed = false;
  engine::Vector2 pressPosition{0.0f};
};
