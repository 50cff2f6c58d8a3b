#pragma once
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// A smooth path through ordered nodes, from 0 at the first node to 1 at the last by the share of
// node-to-node (chord) length travelled. Empty until CreateCurve.
class RoadAnimationCurve {
 public:
  // Both forms return the total chord length.
  float CreateCurve(const std::vector<engine::Vector3>& positionNodes,
                    const std::vector<engine::Quaternion>& rotationNodes);
  // From the nodes' local positions and rotations; absent nodes are left out.
  float CreateCurve(const std::vector<engine::Ref<engine::Transform>>& nodes);
  // Re-times and re-values every key from the nodes as they are now, with flat tangents.
  float UpdateCurve(const std::vector<engine::Ref<engine::Transform>>& nodes);

  // Zero before the curve is built; the end values outside 0..1.
  engine::Vector3 EvaluatelocalPosition(float time01) const;
  // As evaluated, not normalised.
  engine::Quaternion EvaluatelocalRotation(float time01) const;

  bool IsBuilt() const { return built_; }
  // Key times of the position curves, in node order.
  std::vector<float> GetKeyTimes() const;

 private:
  struct Node {
    engine::Vector3 position;
    engine::Quaternion rotation;
  };
  static std::vector<Node> NodesOf(const std::vector<engine::Ref<engine::Transform>>& nodes);
  // Key time of every node and the total length.
  static float ChordTimes(const std::vector<Node>& nodes, std::vector<float>& times);
  float Build(const std::vector<Node>& nodes, bool flat);

  engine::AnimationCurve _positionCurveX;
  engine::AnimationCurve _positionCurveY;
  engine::AnimationCurve _positionCurveZ;
  engine::AnimationCurve _rotationCurveX;
  engine::AnimationCurve _rotationCurveY;
  engine::AnimationCurve _rotationCurveZ;
  engine::AnimationCurve _rotationCurveW;
  bool built_ = false;
};
