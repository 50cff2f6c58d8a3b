/*
 * Turns pointer presses into steering events: a press stores the anchor and raises start, holding
 * raises control with a world direction each frame, and release raises end. The camera axes are
 * read once in Start; without a camera they stay zero, and so does the control direction.
 */
#include "game/movement/PlayerInputManager.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"

namespace VelkGames::Runner {
namespace {

// A tilted camera's forward points partly into the floor; normalizing after the projection
// restores full length on the horizontal plane.
engine::Vector3 Flattened(const engine::Vector3& axis) {
  return engine::Normalized(engine::ProjectOnPlane(axis, engine::Vector3(0, 1, 0)));
}

}  // namespace

engine::Vector3 PlayerInputManager::StickDeflection(const engine::Vector3& pointer, const engine::Vector3& pressed,
                                                    float screenWidth) {
  // On a screen 1000 wide, a drag of (250, 0) gives (0.5, 0), while (600, 800) gives (1.2, 1.6),
  // of length 2, and is cut to (0.6, 0.8).
  engine::Vector3 d = (pointer - pressed) * 2.0f / screenWidth;
  const float lengthSqr = engine::SqrMagnitude(d);
  if (lengthSqr > 1.0f) d /= std::sqrt(lengthSqr);
  return d;
}

void PlayerInputManager::Start() {
  playerCamera = engine::Camera::GetMain(GetWorld());
  if (engine::Camera* camera = playerCamera.Get()) {
    cameraRight = Flattened(camera->GetTransform().GetRight());
    cameraForward = Flattened(camera->GetTransform().GetForward());
  }
}

void PlayerInputManager::Update() {
  auto* input = GetWorld().GetSystem<engine::Input>();
  if (!input) return;
  const engine::Vector2 pointer = input->GetPointerPosition();
  // The branches exclude one another, so the frames of press and release raise no control.
  if (input->GetPointerDown()) {
    mousePosition = engine::Vector3(pointer, 0.0f);
    steering = true;
    onStartControl.Raise(pointer, RunnerState::Run);
  } else if (input->GetPointerUp()) {
    steering = false;
    // Passes the position where the press began, not where it was released.
    onEndControl.Raise(engine::Vector2(mousePosition));
  } else if (input->GetPointer()) {
    const float width = engine::Screen::SizeIn(GetWorld()).x;
    const engine::Vector3 d = StickDeflection(engine::Vector3(pointer, 0.0f), mousePosition, width);
    onControl.Raise(cameraRight * d.x + cameraForward * d.y);
  }
}

}  // namespace VelkGames::Runner
