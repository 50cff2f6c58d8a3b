#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/movement/BodyInputManager.h"

namespace VelkGames::Runner {

// A virtual joystick anchored where the finger went down, mapped through the camera's
// flattened axes as they were on the first frame.
class PlayerInputManager : public BodyInputManager {
 public:
  engine::Event<engine::Vector2, RunnerState>& OnStartControl() override { return onStartControl; }
  engine::Event<engine::Vector3>& OnControl() override { return onControl; }
  engine::Event<engine::Vector2>& OnEndControl() override { return onEndControl; }

  // The drag from the press position as a stick deflection: both axes scaled by the screen
  // width, so half a width is full deflection; clamped to length 1.
  static engine::Vector3 StickDeflection(const engine::Vector3& pointer, const engine::Vector3& pressed,
                                         float screenWidth);
  engine::Vector3 GetCameraRight() const { return cameraRight; }
  // Where the current press went down (pixels), and whether a press is steering now: what an
  // on-screen stick shows.
  engine::Vector2 GetPressPosition() const { return engine::Vector2(mousePosition); }
  bool IsSteering() const { return steering; }
  engine::Vector3 GetCameraForward() const { return cameraForward; }

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override { steering = false; }

 private:
  engine::Event<engine::Vector2, RunnerState> onStartControl;
  engine::Event<engine::Vector3> onControl;
  engine::Event<engine::Vector2> onEndControl;
  engine::Vector3 mousePosition{0.0f};
  engine::Vector3 cameraRight{0.0f};
  engine::Vector3 cameraForward{0.0f};
  engine::Ref<engine::Camera> playerCamera;
  bool steering = false;
};

}  // namespace VelkGames::Runner
