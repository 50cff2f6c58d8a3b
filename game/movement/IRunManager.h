/*
 * Ties a runner to its arena and camera: Init stores the arena, and Init, StartRun and StopRun
 * each pass on to the camera when one is set. The physics step then drives the camera, so a
 * concrete runner never has to. RunManagerEvents supplies the event accessors, which leaves a
 * concrete runner with the movement itself to write.
 */
#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "game/level/IArenaManager.h"
#include "game/movement/ICameraManager.h"
#include "game/movement/RunnerState.h"
#include "game/movement/RunningParams.h"

namespace VelkGames::Runner {

// Moves one body and reports what it does through events. Each concrete runner keeps the
// subscriber lists; the base only declares the events.
template <class Player>
class IRunManager : public engine::Behaviour {
 public:
  using RunEvent = engine::Event<IRunManager&>;

  // An override must call this one, as BodyRunManager does, or these two fields are not visited.
  void Fields(engine::FieldVisitor& v) override {
    v("autoStart", autoStart);
    v("cameraManager", cameraManager);
  }

  virtual float GetRadius() const = 0;
  virtual engine::Event<>& OnStartControl() = 0;
  virtual engine::Event<>& OnControl() = 0;
  virtual engine::Event<>& OnEndControl() = 0;
  virtual engine::Event<>& OnStateChanged() = 0;

  virtual void Init(IArenaManager<Player>* arena) {
    // Stored before the camera is called, because a camera handed this runner may ask it for
    // GetArenaManager and would otherwise get the earlier arena.
    arenaManager = arena;
    if (auto* camera = cameraManager.Get()) camera->Init(arena, *this);
  }
  // An override must call this one, or the camera is not told of the start;
  // BodyPlayerCameraManager, for one, then keeps returning early from Running. Before Init the
  // arena passed on is null.
  virtual void StartRun() {
    if (auto* camera = cameraManager.Get()) camera->StartRun(arenaManager.Get(), *this);
  }
  virtual void StopRun() {
    if (auto* camera = cameraManager.Get()) camera->StopRun(arenaManager.Get(), *this);
  }
  // A hook for the runner's own movement step, separate from the camera's Running, which
  // FixedUpdate calls whether or not this one runs.
  virtual void Running() {}
  virtual void RessetRun(IArenaManager<Player>*) {}
  virtual engine::Vector3 GetVelocity() const = 0;
  virtual engine::Transform* GetPathDirection() const = 0;
  virtual RunningParams GetRunningParams() const = 0;

  virtual RunEvent& OnRunning() = 0;
  virtual RunEvent& OnPauseRunning() = 0;
  virtual engine::Event<IRunManager&, bool>& OnEndRunning() = 0;
  virtual engine::Event<bool>& OnTriggerRunning() = 0;
  virtual RunEvent& OnLastRoad() = 0;
  virtual engine::Event<IRunManager&, int32_t>& OnChangeRoad() = 0;

  // Both parts are stored as given, neither normalized nor clamped; until the first call they are
  // 1 and 0.
  void SetHitDirection(float forward, float right) {
    speedDirectionForward = forward;
    speedDirectionRight = right;
  }
  RunnerState GetState() const { return state; }
  // Assigns without raising OnStateChanged, so a caller whose listeners must know has to raise it
  // as well.
  void SetState(RunnerState value) { state = value; }
  float GetSpeedDirectionForward() const { return speedDirectionForward; }
  float GetSpeedDirectionRight() const { return speedDirectionRight; }
  IArenaManager<Player>* GetArenaManager() const { return arenaManager.Get(); }

  bool autoStart = false;
  engine::Ref<ICameraManager<Player>> cameraManager;

 protected:
  // First frame.
  void Start() override {
    // StartRun is virtual, so this runs the derived version. A derived Start has to call this one
    // for autoStart to work, and whatever it does after that call happens with the run already
    // started.
    if (autoStart) StartRun();
  }
  // The only place a camera's Running is called: it follows exactly while this is enabled. A
  // runner found without a camera at a physics step (every enemy) leaves that pass for good.
  void FixedUpdate() override {
    if (auto* camera = cameraManager.Get()) {
      camera->Running(arenaManager.Get(), *this);
    } else {
      // The base version is what takes the object out of the pass, so a camera has to be set
      // before the first physics step to be followed.
      engine::Behaviour::FixedUpdate();
    }
  }

  float speedDirectionForward = 1.0f;
  float speedDirectionRight = 0.0f;
  engine::Ref<IArenaManager<Player>> arenaManager;
  RunnerState state = RunnerState::Idle;
};

// Keeps the contract's events as plain subscriber lists; runners raise them through the accessors.
template <class Player>
class RunManagerEvents : public IRunManager<Player> {
 public:
  using RunEvent = typename IRunManager<Player>::RunEvent;

  // Each accessor returns a reference to the runner's own list, so subscribers and the code that
  // raises the event share one list.
  engine::Event<>& OnStartControl() override { return onStartControl_; }
  engine::Event<>& OnControl() override { return onControl_; }
  engine::Event<>& OnEndControl() override { return onEndControl_; }
  engine::Event<>& OnStateChanged() override { return onStateChanged_; }
  RunEvent& OnRunning() override { return onRunning_; }
  RunEvent& OnPauseRunning() override { return onPauseRunning_; }
  engine::Event<IRunManager<Player>&, bool>& OnEndRunning() override { return onEndRunning_; }
  engine::Event<bool>& OnTriggerRunning() override { return onTriggerRunning_; }
  RunEvent& OnLastRoad() override { return onLastRoad_; }
  engine::Event<IRunManager<Player>&, int32_t>& OnChangeRoad() override { return onChangeRoad_; }

 private:
  engine::Event<> onStartControl_;
  engine::Event<> onControl_;
  engine::Event<> onEndControl_;
  engine::Event<> onStateChanged_;
  RunEvent onRunning_;
  RunEvent onPauseRunning_;
  engine::Event<IRunManager<Player>&, bool> onEndRunning_;
  engine::Event<bool> onTriggerRunning_;
  RunEvent onLastRoad_;
  engine::Event<IRunManager<Player>&, int32_t> onChangeRoad_;
};

}  // namespace VelkGames::Runner
