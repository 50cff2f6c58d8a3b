#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/movement/ICameraManager.h"

class PlayerManager;

namespace VelkGames::Runner {

// Puts the camera on the arena's start pivot and the runner on the player start pivot, then
// keeps the pivots' offset between them once per physics step, position only.
class RoadCameraManager : public ICameraManager<PlayerManager> {
 public:
  void Init(IArenaManager<PlayerManager>* arenaManager, IRunManager<PlayerManager>& runManager) override;
  void Continue(IArenaManager<PlayerManager>*, IRunManager<PlayerManager>&, const engine::Vector3&) override {}
  void StartRun(IArenaManager<PlayerManager>*, IRunManager<PlayerManager>&) override {}
  void StopRun(IArenaManager<PlayerManager>*, IRunManager<PlayerManager>&) override {}
  void Running(IArenaManager<PlayerManager>* arenaManager, IRunManager<PlayerManager>& runManager) override;
  void OnFinish(IArenaManager<PlayerManager>*, IRunManager<PlayerManager>&) override {}

  engine::Vector3 GetDeltaPosition() const { return deltaPosition; }

 private:
  engine::Vector3 deltaPosition{0.0f};  // runner minus camera
  engine::Ref<engine::Camera> mainCamera;
};

}  // namespace VelkGames::Runner
