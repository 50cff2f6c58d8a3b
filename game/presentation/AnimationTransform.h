#pragma once
#include <functional>
#include <optional>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class World;
}

namespace VelkGames {

// Moves, turns, scales and throws transforms over time, one step per rendered frame. The
// static forms run on one shared carrier that survives scene loads; the This forms on the
// instance they are called on, so they stop when its object goes. Nothing stops or replaces a
// tween already running on the same transform.
class AnimationTransform : public engine::Behaviour {
 public:
  using Callback = std::function<void()>;
  using UpdateCallback = std::function<void(float)>;

  // The shared carrier of this world, made on first use (again after it was destroyed).
  static AnimationTransform& GetAnimationTransform(engine::World& world);

  // Ease-in-out from 0 to 1 over 0..1.
  const engine::AnimationCurve& GetMoveCurve();
  // 0 at both ends, 1 at the midpoint.
  const engine::AnimationCurve& GetJumpCurve();

  static void Rotate(engine::Transform& tfm, const engine::Vector3& forward, float time);
  static void Move(engine::Transform& tfm, const engine::Vector3& position, float time);
  static void Jump(engine::Transform& tfm, const engine::Vector3& position, float time, float height,
                   Callback onComplited = {});
  static void Jump(engine::Transform& tfm, engine::Transform& position, float time, float height,
                   Callback onComplited = {});
  static void Scale(engine::Transform& tfm, const engine::Vector3& scale, float time, Callback complited = {});
  static void MoveInCurve(engine::Transform& tfm, float time, float height, float distance,
                          const engine::Vector3& direction, float deltaY, engine::AnimationCurve curve,
                          engine::AnimationCurve timeCurve, Callback onComplitedMove, Callback onComplited,
                          UpdateCallback onUpdate, float waitTime = 0.0f);

  void ThisRotate(engine::Transform& tfm, const engine::Vector3& forward, float time);
  void ThisMove(engine::Transform& tfm, const engine::Vector3& position, float time);
  void ThisJump(engine::Transform& tfm, const engine::Vector3& position, float time, float height,
                Callback onComplited = {});
  void ThisJump(engine::Transform& tfm, engine::Transform& position, float time, float height,
                Callback onComplited = {});
  // The scale routine calls no completion callback; the parameter mirrors the other tweens.
  void ThisScale(engine::Transform& tfm, const engine::Vector3& scale, float time, Callback complited = {});
  void ThisMoveInCurve(engine::Transform& tfm, float time, float height, float distance,
                       const engine::Vector3& direction, float deltaY, engine::AnimationCurve curve,
                       engine::AnimationCurve timeCurve, Callback onComplitedMove, Callback onComplited,
                       UpdateCallback onUpdate, float waitTime = 0.0f);

  engine::Routine AnimateRotate(engine::Ref<engine::Transform> tfm, engine::Vector3 forward, float rotateTime);
  engine::Routine AnimateMove(engine::Ref<engine::Transform> tfm, engine::Vector3 position, float moveTime);
  engine::Routine AnimateJump(engine::Ref<engine::Transform> tfm, engine::Vector3 position, float jumpTime,
                              float jumpHeight, Callback onComplited);
  engine::Routine AnimateJump(engine::Ref<engine::Transform> tfm, engine::Ref<engine::Transform> position,
                              float jumpTime, float jumpHeight, Callback onComplited);
  engine::Routine AnimateScale(engine::Ref<engine::Transform> tfm, engine::Vector3 scale, float scaleTime);
  engine::Routine AnimateMoveInCurve(engine::Ref<engine::Transform> tfm, float time, float height, float distance,
                                     engine::Vector3 direction, float deltaY, engine::AnimationCurve curve,
                                     engine::AnimationCurve timeCurve, Callback onComplitedMove,
                                     Callback onComplited, UpdateCallback onUpdate, float waitTime);

 private:
  float EasedShare(float t, float duration);

  static engine::Ref<AnimationTransform> animationTransform;
  std::optional<engine::AnimationCurve> moveCurve;
  std::optional<engine::AnimationCurve> jumpCurve;
};

}  // namespace VelkGames
