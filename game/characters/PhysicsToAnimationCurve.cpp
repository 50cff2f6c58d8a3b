/*
 * Turns a recorded bone track, stored as integer hundredths, into seven float curves and samples
 * them at a given time.
 */
#include "game/characters/PhysicsToAnimationCurve.h"

#include <vector>

namespace VelkGames::Animation {

PhysicsToAnimationCurve::PhysicsToAnimationCurve(const PhysicsToAnimationData& data) {
  std::vector<engine::Keyframe> keys[7];
  for (auto& list : keys) list.reserve(data.frames.size());
  float t = 0.0f;
  for (const auto& frame : data.frames) {
    // A stored time of 250 becomes 2.5.
    t = FromInt(frame.time);
    const int32_t values[7] = {frame.pos.x, frame.pos.y, frame.pos.z, frame.rot.x, frame.rot.y, frame.rot.z, frame.w};
    for (int c = 0; c < 7; ++c) keys[c].emplace_back(t, FromInt(values[c]));
  }
  // Same channel order as `values` above; a mismatch would play one axis on another.
  engine::AnimationCurve* curves[7] = {&_positionCurveX, &_positionCurveY, &_positionCurveZ, &_rotationCurveX,
                                       &_rotationCurveY, &_rotationCurveZ, &_rotationCurveW};
  for (int c = 0; c < 7; ++c) curves[c]->SetKeys(std::move(keys[c]));
  // The time of the last frame, so frames must come in time order; a track without frames leaves
  // 0.
  maxTime = t;
}

engine::Vector3 PhysicsToAnimationCurve::EvaluatePosition(float time) const {
  return {_positionCurveX.Evaluate(time), _positionCurveY.Evaluate(time), _positionCurveZ.Evaluate(time)};
}

engine::Quaternion PhysicsToAnimationCurve::EvaluateRotation(float time) const {
  return engine::Quaternion(_rotationCurveW.Evaluate(time), _rotationCurveX.Evaluate(time),
                            _rotationCurveY.Evaluate(time), _rotationCurveZ.Evaluate(time));
}

}  // namespace VelkGames::Animation
