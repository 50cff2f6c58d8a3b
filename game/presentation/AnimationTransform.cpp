/*
 * Animates transforms over time with no object needed on the caller's side: a static call finds
 * the carrier of the transform's world, and the carrier starts a coroutine that writes the
 * transform once a frame. Each coroutine reads its start pose once, blends towards the goal by
 * elapsed time and sets the goal exactly after the loop. A time of zero or less skips the loop, so
 * nothing is divided by zero. The transform is held through a Ref, and once it is gone the
 * coroutine ends without its completion callback.
 */
#include "game/presentation/AnimationTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace VelkGames {

using engine::AnimationCurve;
using engine::Keyframe;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

engine::Ref<AnimationTransform> AnimationTransform::animationTransform;

// Created at first use and marked to outlive scene loads, so one carrier serves the world's later
// scenes too.
AnimationTransform& AnimationTransform::GetAnimationTransform(engine::World& world) {
  // A carrier of another world (a finished test, a restarted game) counts as gone.
  if (!animationTransform || &animationTransform->GetWorld() != &world) {
    engine::GameObject& carrier = world.CreateGameObject("AnimationTransform");
    animationTransform = &carrier.AddComponent<AnimationTransform>();
    world.DontDestroyOnLoad(carrier);
  }
  return *animationTransform;
}

const AnimationCurve& AnimationTransform::GetMoveCurve() {
  if (!moveCurve) moveCurve = AnimationCurve({Keyframe(0, 0, 0, 0, 0, 0), Keyframe(1, 1, 0, 0, 0.25f, 0)});
  return *moveCurve;
}

const AnimationCurve& AnimationTransform::GetJumpCurve() {
  if (!jumpCurve) {
    // Passes 0, 1 and 0 at times 0, 0.5 and 1, so the height it scales adds nothing at take-off
    // and landing.
    jumpCurve = AnimationCurve({Keyframe(0, 0, 3.25f, 3.25f, 0, 0.05f), Keyframe(0.5f, 1, 0.017f, 0.017f, 0.333f, 0.333f),
                                Keyframe(1, 0, -3.339621f, -3.339621f, 0.08333f, 0)});
  }
  return *jumpCurve;
}

void AnimationTransform::Rotate(Transform& tfm, const Vector3& forward, float time) {
  GetAnimationTransform(tfm.GetWorld()).ThisRotate(tfm, forward, time);
}

void AnimationTransform::Move(Transform& tfm, const Vector3& position, float time) {
  GetAnimationTransform(tfm.GetWorld()).ThisMove(tfm, position, time);
}

void AnimationTransform::Jump(Transform& tfm, const Vector3& position, float time, float height, Callback onComplited) {
  GetAnimationTransform(tfm.GetWorld()).ThisJump(tfm, position, time, height, std::move(onComplited));
}

void AnimationTransform::Jump(Transform& tfm, Transform& position, float time, float height, Callback onComplited) {
  GetAnimationTransform(tfm.GetWorld()).ThisJump(tfm, position, time, height, std::move(onComplited));
}

void AnimationTransform::Scale(Transform& tfm, const Vector3& scale, float time, Callback complited) {
  GetAnimationTransform(tfm.GetWorld()).ThisScale(tfm, scale, time, std::move(complited));
}

void AnimationTransform::MoveInCurve(Transform& tfm, float time, float height, float distance, const Vector3& direction,
                                     float deltaY, AnimationCurve curve, AnimationCurve timeCurve,
                                     Callback onComplitedMove, Callback onComplited, UpdateCallback onUpdate,
                                     float waitTime) {
  GetAnimationTransform(tfm.GetWorld())
      .ThisMoveInCurve(tfm, time, height, distance, direction, deltaY, std::move(curve), std::move(timeCurve),
                       std::move(onComplitedMove), std::move(onComplited), std::move(onUpdate), waitTime);
}

void AnimationTransform::ThisRotate(Transform& tfm, const Vector3& forward, float time) {
  StartRoutine(AnimateRotate(&tfm, forward, time));
}

// An earlier routine on the same transform is not stopped: two overlapping moves both write the
// position every frame, and the later write stays.
void AnimationTransform::ThisMove(Transform& tfm, const Vector3& position, float time) {
  StartRoutine(AnimateMove(&tfm, position, time));
}

void AnimationTransform::ThisJump(Transform& tfm, const Vector3& position, float time, float height,
                                  Callback onComplited) {
  StartRoutine(AnimateJump(&tfm, position, time, height, std::move(onComplited)));
}

void AnimationTransform::ThisJump(Transform& tfm, Transform& position, float time, float height, Callback onComplited) {
  // The explicit Ref picks the overload that follows a target rather than one fixed point.
  StartRoutine(AnimateJump(&tfm, Ref<Transform>(&position), time, height, std::move(onComplited)));
}

void AnimationTransform::ThisScale(Transform& tfm, const Vector3& scale, float time, Callback) {
  StartRoutine(AnimateScale(&tfm, scale, time));
}

void AnimationTransform::ThisMoveInCurve(Transform& tfm, float time, float height, float distance,
                                         const Vector3& direction, float deltaY, AnimationCurve curve,
                                         AnimationCurve timeCurve, Callback onComplitedMove, Callback onComplited,
                                         UpdateCallback onUpdate, float waitTime) {
  StartRoutine(AnimateMoveInCurve(&tfm, time, height, distance, direction, deltaY, std::move(curve),
                                  std::move(timeCurve), std::move(onComplitedMove), std::move(onComplited),
                                  std::move(onUpdate), waitTime));
}

// duration must be above zero, which the callers' loop condition ensures, as t starts at 0 and
// stays below it. The clamp keeps the result between start and goal.
float AnimationTransform::EasedShare(float t, float duration) {
  return std::clamp(GetMoveCurve().Evaluate(t / duration), 0.0f, 1.0f);
}

// forward is a direction, not a point, and is blended as a vector: half-way from (0, 0, 1) to (1,
// 0, 0) the transform looks along (0.5, 0, 0.5), 45 degrees round.
engine::Routine AnimationTransform::AnimateRotate(Ref<Transform> tfm, Vector3 forward, float rotateTime) {
  const Vector3 start = tfm ? tfm->GetForward() : Vector3(0, 0, 1);
  const engine::WaitEndOfFrame endOfFrame;
  for (float t = 0.0f; tfm && t < rotateTime; t += GetTime().deltaTime) {
    const float m = EasedShare(t, rotateTime);
    tfm->LookAt(tfm->GetPosition() + start + (forward - start) * m);
    co_await endOfFrame;
  }
  if (!tfm) co_return;
  tfm->LookAt(tfm->GetPosition() + forward);
}

// Parameters are taken by value, as the coroutine goes on after the caller's arguments may be
// gone.
engine::Routine AnimationTransform::AnimateMove(Ref<Transform> tfm, Vector3 position, float moveTime) {
  const Vector3 start = tfm ? tfm->GetPosition() : Vector3(0);
  const engine::WaitEndOfFrame endOfFrame;
  // With a time of 0.1 and frames of 0.04 the steps fall at 0, 0.04 and 0.08; at 0.12 the loop
  // ends and the line after it covers the rest.
  for (float t = 0.0f; tfm && t < moveTime; t += GetTime().deltaTime) {
    tfm->SetPosition(start + (position - start) * EasedShare(t, moveTime));
    co_await endOfFrame;
  }
  if (!tfm) co_return;
  tfm->SetPosition(position);
}

engine::Routine AnimationTransform::AnimateJump(Ref<Transform> tfm, Vector3 position, float jumpTime, float jumpHeight,
                                                Callback onComplited) {
  const Vector3 start = tfm ? tfm->GetPosition() : Vector3(0);
  const engine::WaitEndOfFrame endOfFrame;
  for (float t = 0.0f; tfm && t < jumpTime; t += GetTime().deltaTime) {
    Vector3 at = start + (position - start) * EasedShare(t, jumpTime);
    // The height goes on top of the eased straight path: at half its time a jump of height 2 is 2
    // above that path.
    at.y += jumpHeight * GetJumpCurve().Evaluate(t / jumpTime);
    tfm->SetPosition(at);
    co_await endOfFrame;
  }
  if (!tfm) co_return;
  tfm->SetPosition(position);
  if (onComplited) onComplited();
}

// The target is read anew every step, so a moving target is followed; callers keep it alive.
engine::Routine AnimationTransform::AnimateJump(Ref<Transform> tfm, Ref<Transform> position, float jumpTime,
                                                float jumpHeight, Callback onComplited) {
  const Vector3 start = tfm ? tfm->GetPosition() : Vector3(0);
  const engine::WaitEndOfFrame endOfFrame;
  for (float t = 0.0f; tfm && position && t < jumpTime; t += GetTime().deltaTime) {
    // The share applies to the whole way from the first start to the target's present place: from
    // x 0, with a share of 0.5 and a target that has moved from 4 to 6, x is 3.
    Vector3 at = start + (position->GetPosition() - start) * EasedShare(t, jumpTime);
    at.y += jumpHeight * GetJumpCurve().Evaluate(t / jumpTime);
    tfm->SetPosition(at);
    co_await endOfFrame;
  }
  // A target that is gone ends the jump where it was, with no landing and no callback.
  if (!tfm || !position) co_return;
  tfm->SetPosition(position->GetPosition());
  if (onComplited) onComplited();
}

engine::Routine AnimationTransform::AnimateScale(Ref<Transform> tfm, Vector3 scale, float scaleTime) {
  const Vector3 start = tfm ? tfm->GetLocalScale() : Vector3(1);
  const engine::WaitEndOfFrame endOfFrame;
  for (float t = 0.0f; tfm && t < scaleTime; t += GetTime().deltaTime) {
    // Linear in time, without the easing curve: a scale going from 1 to 3 is 2 after half the
    // time.
    tfm->SetLocalScale(start + (scale - start) * std::clamp(t / scaleTime, 0.0f, 1.0f));
    co_await endOfFrame;
  }
  if (!tfm) co_return;
  tfm->SetLocalScale(scale);
}

// timeCurve turns elapsed time into progress, and curve turns progress into height. direction is
// not normalised here, so its length multiplies distance.
engine::Routine AnimationTransform::AnimateMoveInCurve(Ref<Transform> tfm, float time, float height, float distance,
                                                       Vector3 direction, float deltaY, AnimationCurve curve,
                                                       AnimationCurve timeCurve, Callback onComplitedMove,
                                                       Callback onComplited, UpdateCallback onUpdate, float waitTime) {
  const Vector3 start = tfm ? tfm->GetPosition() : Vector3(0);
  const Vector3 up(0, 1, 0);
  const engine::WaitEndOfFrame endOfFrame;
  for (float t = 0.0f; tfm && t < time; t += GetTime().deltaTime) {
    const float u = timeCurve.Evaluate(t / time);
    const float k = curve.Evaluate(u);
    const float e = std::clamp(u, 0.0f, 1.0f);
    // With distance 4, height 2, deltaY 1, progress 0.5 and a curve value of 1, the transform is 2
    // along a unit direction and 2.5 up.
    tfm->SetPosition(start + direction * (distance * e) + up * (height * k + e * deltaY));
    if (onUpdate) onUpdate(u);
    co_await endOfFrame;
  }
  if (!tfm) co_return;
  // The end is taken at full progress, whatever timeCurve gives at its own end. A curve that does
  // not return to 0 leaves its height in the final position.
  tfm->SetPosition(start + direction * distance + up * (height * curve.Evaluate(1.0f) + deltaY));
  if (onUpdate) onUpdate(1.0f);
  if (onComplitedMove) onComplitedMove();
  co_await engine::WaitSeconds{waitTime};
  // The object may have been destroyed during the wait, so it is checked once more.
  if (tfm && onComplited) onComplited();
}

}  // namespace VelkGames
