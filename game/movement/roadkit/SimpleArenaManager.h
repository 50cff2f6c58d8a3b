#pragma once
#include "game/level/PivotArenaManager.h"

namespace VelkGames::Runner {

// The road kit's arena: pivots and a play-field object, without a finish to open.
class SimpleArenaManager : public PivotArenaManager {
 public:
  // Not supported: throws NotImplemented.
  void ActivateFinish() override;
};

}  // namespace VelkGames::Runner
