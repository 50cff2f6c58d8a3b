#pragma once
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"
#include "game/characters/PhysicsToAnimationData.h"

namespace VelkGames::Animation {

// The playable form of one recorded bone track: seven smooth curves over time.
class PhysicsToAnimationCurve {
 public:
  PhysicsToAnimationCurve() = default;
  explicit PhysicsToAnimationCurve(const PhysicsToAnimationData& data);

  static float FromInt(int32_t value) { return static_cast<float>(value) / 100.0f; }

  engine::Vector3 EvaluatePosition(float time) const;
  // Each component on its own, not renormalised.
  engine::Quaternion EvaluateRotation(float time) const;
  float MaxTime() const { return maxTime; }

 private:
  engine::AnimationCurve _positionCurveX;
  engine::AnimationCurve _positionCurveY;
  engine::AnimationCurve _positionCurveZ;
  engine::AnimationCurve _rotationCurveX;
  engine::AnimationCurve _rotationCurveY;
  engine::AnimationCurve _rotationCurveZ;
  engine::AnimationCurve _rotationCurveW;
  float maxTime = 0.0f;
};

}  // namespace VelkGames::Animation
