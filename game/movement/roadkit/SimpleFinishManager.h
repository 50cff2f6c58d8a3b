#pragma once
#include "game/level/IFinishManager.h"

class PlayerManager;

namespace VelkGames::Runner {

// The road kit's finish: it can be subscribed to but never reports an arrival.
class SimpleFinishManager : public IFinishManager<PlayerManager> {
 public:
  engine::Event<PlayerManager&>& OnPlayerFinished() override { return onPlayerFinished; }
  // Not supported: throws NotImplemented.
  void ActivateFinish() override;

 private:
  engine::Event<PlayerManager&> onPlayerFinished;
};

}  // namespace VelkGames::Runner
