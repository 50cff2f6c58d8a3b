#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/movement/ICameraManager.h"

class PlayerManager;

namespace VelkGames::Runner {

// Puts the camera on the arena's start pivot; from the start of the run keeps the offset the
// runner had then, once per physics step, position only; at the stop it jumps to the end pivot.
class SimpleCameraManager : public ICameraManager<PlayerManager> {
 public:
  void Init(IArenaManager<PlayerManager>* arenaManager, IRunManager<PlayerManager>& runManager) override;
  void Continue(IArenaManager<PlayerManager>*, IRunManager<PlayerManager>&, const engine::Vector3&) override {}
  void StartRun(IArenaManager<PlayerManager>* arenaManager, IRunManager<PlayerManager>& runManager) override;
  void StopRun(IArenaManager<PlayerManager>* arenaManager, IRunManager<PlayerManager>& runManager) override;
  void Running(IArenaManager<PlayerManager>* arenaManager, IRunManager<PlayerManager>& runManager) override;
  void OnFinish(IArenaManager<PlayerManager>*, IRunManager<PlayerManager>&) override {}

  engine::Vector3 GetDeltaPosition() const { return deltaPosition; }

 private:
  engine::Vector3 deltaPosition{0.0f};  // runner minus camera start pivot
  engine::Ref<engine::Camera> mainCamera;
};

}  // namespace VelkGames::Runner
