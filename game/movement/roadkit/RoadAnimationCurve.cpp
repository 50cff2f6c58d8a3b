/*
 * Builds seven keyframe curves, three for position and four for rotation, that share one set of
 * key times, and samples them together. Every build passes through Build, which gets its times
 * from ChordTimes and replaces all the keys. CreateCurve and UpdateCurve differ in the tangents
 * they ask for, not in the timing.
 */
#include "game/movement/roadkit/RoadAnimationCurve.h"

#include <glm/geometric.hpp>

float RoadAnimationCurve::CreateCurve(const std::vector<engine::Vector3>& positionNodes,
                                      const std::vector<engine::Quaternion>& rotationNodes) {
  std::vector<Node> nodes;
  nodes.reserve(positionNodes.size());
  for (size_t i = 0; i < positionNodes.size(); ++i) {
    // Positions decide the number of nodes; one without a matching rotation gets the identity, and
    // surplus rotations are ignored.
    nodes.push_back({positionNodes[i], i < rotationNodes.size() ? rotationNodes[i] : engine::Identity()});
  }
  return Build(nodes, false);
}

float RoadAnimationCurve::CreateCurve(const std::vector<engine::Ref<engine::Transform>>& nodes) {
  return Build(NodesOf(nodes), false);
}

float RoadAnimationCurve::UpdateCurve(const std::vector<engine::Ref<engine::Transform>>& nodes) {
  return Build(NodesOf(nodes), true);
}

std::vector<RoadAnimationCurve::Node> RoadAnimationCurve::NodesOf(const std::vector<engine::Ref<engine::Transform>>& nodes) {
  std::vector<Node> result;
  result.reserve(nodes.size());
  for (const auto& node : nodes) {
    if (node) result.push_back({node->GetLocalPosition(), node->GetLocalRotation()});
  }
  return result;
}

// Sums the distances between neighbours, then divides by the total. Chords of 3 and 1 give a
// length of 4 and times 0, 0.75 and 1.
float RoadAnimationCurve::ChordTimes(const std::vector<Node>& nodes, std::vector<float>& times) {
  times.assign(nodes.size(), 0.0f);
  float length = 0.0f;
  for (size_t i = 1; i < nodes.size(); ++i) {
    length += glm::distance(nodes[i - 1].position, nodes[i].position);
    times[i] = length;
  }
  for (float& time : times) time /= length;
  return length;
}

float RoadAnimationCurve::Build(const std::vector<Node>& nodes, bool flat) {
  std::vector<float> times;
  const float length = ChordTimes(nodes, times);
  engine::AnimationCurve* curves[] = {&_positionCurveX, &_positionCurveY, &_positionCurveZ, &_rotationCurveX,
                                      &_rotationCurveY, &_rotationCurveZ, &_rotationCurveW};
  for (size_t c = 0; c < std::size(curves); ++c) {
    std::vector<engine::Keyframe> keys;
    keys.reserve(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
      const Node& node = nodes[i];
      // The order must match that of the curves array above, since the index c picks from both.
      const float values[] = {node.position.x, node.position.y, node.position.z, node.rotation.x,
                              node.rotation.y, node.rotation.z, node.rotation.w};
      // Zero tangents level the curve at each node, so motion eases in and out there instead of
      // passing through at a slope.
      keys.push_back(flat ? engine::Keyframe(times[i], values[c], 0.0f, 0.0f) : engine::Keyframe(times[i], values[c]));
    }
    curves[c]->SetKeys(std::move(keys));
  }
  built_ = true;
  return length;
}

engine::Vector3 RoadAnimationCurve::EvaluatelocalPosition(float time01) const {
  if (!built_) return engine::Vector3(0.0f);
  return {_positionCurveX.Evaluate(time01), _positionCurveY.Evaluate(time01), _positionCurveZ.Evaluate(time01)};
}

engine::Quaternion RoadAnimationCurve::EvaluatelocalRotation(float time01) const {
  // The quaternion constructor takes w first, unlike the x, y, z, w order used when building.
  return engine::Quaternion(_rotationCurveW.Evaluate(time01), _rotationCurveX.Evaluate(time01),
                            _rotationCurveY.Evaluate(time01), _rotationCurveZ.Evaluate(time01));
}

std::vector<float> RoadAnimationCurve::GetKeyTimes() const {
  std::vector<float> times;
  // One curve is enough, because Build gives all seven the same times.
  for (const engine::Keyframe& key : _positionCurveX.GetKeys()) times.push_back(key.time);
  return times;
}
