#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/level/PivotArenaManager.h"

namespace VelkGames::Runner {

// The level's play field with its pivots, start marker and finish.
class ArenaManager : public PivotArenaManager {
 public:
  void Fields(engine::FieldVisitor& v) override;

  void ActivateFinish() override;
  // Shows the start marker when the run starts.
  void StartLevel();

  engine::Ref<engine::Transform> startText;

 protected:
  void Start() override;
};

}  // namespace VelkGames::Runner
