#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/movement/ICameraManager.h"

class PlayerManager;

namespace VelkGames::Runner {

// Puts the main camera on the arena's start pivot, then from the start of the run holds it at
// a fixed offset from the carrier, once per physics step, without turning or smoothing.
class BodyPlayerCameraManager : public ICameraManager<PlayerManager> {
 public:
  void Init(IArenaManager<PlayerManager>* arenaManager, IRunManager<PlayerManager>& runManager) override;
  void Continue(IArenaManager<PlayerManager>*, IRunManager<PlayerManager>&, const engine::Vector3&) override {}
  void StartRun(IArenaManager<PlayerManager>* arenaManager, IRunManager<PlayerManager>& runManager) override;
  void StopRun(IArenaManager<PlayerManager>*, IRunManager<PlayerManager>&) override {}
  void Running(IArenaManager<PlayerManager>* arenaManager, IRunManager<PlayerManager>& runManager) override;
  void OnFinish(IArenaManager<PlayerManager>*, IRunManager<PlayerManager>&) override {}

  bool IsStarted() const { return started; }
  engine::Vector3 GetDeltaPosition() const { return deltaPosition; }

 private:
  engine::Ref<engine::Camera> mainCamera;
  engine::Vector3 deltaPosition{0.0f};
  bool started = false;
};

}  // namespace VelkGames::Runner
