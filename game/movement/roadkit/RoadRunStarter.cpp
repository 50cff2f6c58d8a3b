/*
 * Hands the arena to the runner and its camera once, then only watches: a per-frame check compares
 * the runner's lane with the last one logged, and the course's end arrives through an event. With
 * no runner set, all of these steps are skipped.
 */
#include "game/movement/roadkit/RoadRunStarter.h"

#include "engine/core/Log.h"

void RoadRunStarter::Fields(engine::FieldVisitor& v) {
  v("runManager", runManager);
  v("arenaManager", arenaManager);
}

void RoadRunStarter::Start() {
  VelkGames::Runner::RoadRunManager* runner = runManager.Get();
  if (!runner) return;
  VelkGames::Runner::IArenaManager<PlayerManager>* arena = arenaManager.Get();
  runner->Init(arena);
  // The road runner's own Init tells no camera.
  if (auto* camera = runner->cameraManager.Get()) camera->Init(arena, *runner);
  runner->OnEndRunning().Subscribe<&RoadRunStarter::EndRunning>(this);
  runner->RessetRun(arena);
}

void RoadRunStarter::LateUpdate() {
  const VelkGames::Runner::RoadRunManager* runner = runManager.Get();
  // loggedLane begins at -1, so the lane the runner starts in is logged too.
  if (!runner || runner->GetRouadIndex() == loggedLane) return;
  loggedLane = runner->GetRouadIndex();
  engine::Log::Info("road lane ", loggedLane, " in group ", runner->GetGroupIndex());
}

void RoadRunStarter::EndRunning(VelkGames::Runner::IRunManager<PlayerManager>&, bool) {
  if (const VelkGames::Runner::RoadRunManager* runner = runManager.Get()) {
    engine::Log::Info("road course ended after group ", runner->GetGroupIndex() - 1, " in lane ", runner->GetRouadIndex());
  }
}
