#pragma once
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/movement/IRunManager.h"
#include "game/movement/roadkit/PlayerController.h"

class PlayerManager;

namespace VelkGames::Runner {

// The free-roam controller under the run-manager contract, so the kit's cameras can follow it.
// It sits on the controller's object; on its first frame it initialises itself and its camera
// with the arena, and with autoStart it starts the controller too.
class FreeRoamRunManager : public RunManagerEvents<PlayerManager> {
 public:
  void Fields(engine::FieldVisitor& v) override;

  float GetRadius() const override;
  // The camera starts following and the controller takes the pointer.
  void StartRun() override;
  // The camera stops following; the controller keeps control until its Win or Lose.
  void StopRun() override;
  engine::Vector3 GetVelocity() const override;
  engine::Transform* GetPathDirection() const override { return &GetTransform(); }
  RunningParams GetRunningParams() const override;

  engine::Ref<PlayerController> controller;
  engine::Ref<IArenaManager<PlayerManager>> arena;

 protected:
  void Start() override;
};

}  // namespace VelkGames::Runner
