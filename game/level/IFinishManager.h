#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace VelkGames::Runner {

// The arena's finish: raises OnPlayerFinished when the player arrives.
template <class Player>
class IFinishManager : public engine::Behaviour {
 public:
  virtual engine::Event<Player&>& OnPlayerFinished() = 0;
  virtual void ActivateFinish() = 0;
};

}  // namespace VelkGames::Runner
