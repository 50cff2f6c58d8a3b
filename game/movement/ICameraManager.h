/*
 * The contract for a camera that follows a run: IRunManager forwards its own Init, StartRun and
 * StopRun here and calls Running from its physics step, passing itself and its arena each time.
 * The two templates are only declared, which is enough for pointers and references and lets the
 * run manager's header include this one without a cycle.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace VelkGames::Runner {

template <class Player>
class IArenaManager;
template <class Player>
class IRunManager;

// Moves the scene's camera in step with one run manager.
template <class Player>
class ICameraManager : public engine::Behaviour {
 public:
  // The arena can be null, since the run manager passes on the pointer it was given without
  // checking it.
  virtual void Init(IArenaManager<Player>* arenaManager, IRunManager<Player>& runManager) = 0;
  virtual void Continue(IArenaManager<Player>* arenaManager, IRunManager<Player>& runManager,
                        const engine::Vector3& cameraPosition) = 0;
  virtual void StartRun(IArenaManager<Player>* arenaManager, IRunManager<Player>& runManager) = 0;
  virtual void StopRun(IArenaManager<Player>* arenaManager, IRunManager<Player>& runManager) = 0;
  virtual void Running(IArenaManager<Player>* arenaManager, IRunManager<Player>& runManager) = 0;
  virtual void OnFinish(IArenaManager<Player>* arenaManager, IRunManager<Player>& runManager) = 0;
};

}  // namespace VelkGames::Runner
