#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace VelkGames::Tutorial {

// One tutorial step. The concrete step raises OnStateComplited once the player has done it.
template <class GameConfig, class Container>
class ITutorialState : public engine::Behaviour {
 public:
  engine::Event<> OnStateComplited;

  virtual void Init(const GameConfig& gameConfig, Container& container) = 0;
  virtual void StartState() = 0;
  virtual bool IsForceTutorial() = 0;
  virtual bool IsReadyOnStart() = 0;
  virtual void ShowHand(const engine::Vector3& position) = 0;
  virtual void HideHand() = 0;
};

// The base of a tutorial's pointing hand.
class ITutorialsHand : public engine::Behaviour {};

}  // namespace VelkGames::Tutorial
