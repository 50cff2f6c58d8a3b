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
class FreeRoamRunManager : public IRunManager<PlayerManager> {
 public:
  void Fields(engine::FieldVisitor& v) override;

  float GetRadius() const override;
  engine::Event<>& OnStartControl() override { return onStartControl; }
  engine::Event<>& OnControl() override { return onControl; }
  engine::Event<>& OnEndControl() override { return onEndControl; }
  engine::Event<>& OnStateChanged() override { return onStateChanged; }
  // The camera starts following and the controller takes the pointer.
  void StartRun() override;
  // The camera stops following; the controller keeps control until its Win or Lose.
  void StopRun() override;
  engine::Vector3 GetVelocity() const override;
  engine::Transform* GetPathDirection() const override { return &GetTransform(); }
  RunningParams GetRunningParams() const override;
  RunEvent& OnRunning() override { return onRunning; }
  RunEvent& OnPauseRunning() override { return onPauseRunning; }
  engine::Event<IRunManager&, bool>& OnEndRunning() override { return onEndRunning; }
  engine::Event<bool>& OnTriggerRunning() override { return onTriggerRunning; }
  RunEvent& OnLastRoad() override { return onLastRoad; }
  engine::Event<IRunManager&, int32_t>& OnChangeRoad() override { return onChangeRoad; }

  engine::Ref<PlayerController> controller;
  engine::Ref<IArenaManager<PlayerManager>> arena;

 protected:
  void Start() override;

 private:
  RunEvent onRunning;
  RunEvent onPauseRunning;
  engine::Event<IRunManager&, bool> onEndRunning;
  engine::Event<bool> onTriggerRunning;
  RunEvent onLastRoad;
  engine::Event<IRunManager&, int32_t> onChangeRoad;
  engine::Event<> onStartControl;
  engine::Event<> onControl;
  engine::Event<> onEndControl;
  engine::Event<> onStateChanged;
};

}  // namespace VelkGames::Runner
