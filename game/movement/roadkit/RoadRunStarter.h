#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/level/IArenaManager.h"
#include "game/movement/roadkit/RoadRunManager.h"

class PlayerManager;

// Sets up the road runner of a level built around a course: initialises it and its camera with
// the arena and starts it from the beginning of the course. It logs every lane the runner
// enters and the end of the course. Must come after the course in the scene, so the roads are
// bent before the runner is put on them.
class RoadRunStarter : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;

  engine::Ref<VelkGames::Runner::RoadRunManager> runManager;
  engine::Ref<VelkGames::Runner::IArenaManager<PlayerManager>> arenaManager;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void EndRunning(VelkGames::Runner::IRunManager<PlayerManager>& runner, bool isLastPart);

  int32_t loggedLane = -1;
};
