#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "game/movement/roadkit/RoadAnimationCurve.h"

// Runs a chain of copies of one link template along a path through its nodes, evenly spaced
// and moving at a constant speed.
class TrackAnimation : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;

  const std::vector<engine::Ref<engine::Transform>>& GetTracks() const { return tracks; }
  float GetPosition() const { return position; }
  void SetPosition(float value) { position = value; }
  const RoadAnimationCurve* GetCurve() const { return roadAnimationCurve.get(); }

  std::vector<engine::Ref<engine::Transform>> nodes;
  engine::Ref<engine::Transform> trackPrefab;
  engine::Ref<engine::Transform> trackContent;
  float trackDelta = 0.1f;  // path distance between neighbouring links
  float trackSpeed = 0.1f;  // units per second along the path

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  // Position and rotation of the curve at a path distance, as the link's local pose.
  void Place(engine::Transform& link, float distance, float length) const;

  std::unique_ptr<RoadAnimationCurve> roadAnimationCurve;
  std::vector<engine::Ref<engine::Transform>> tracks;
  float position = 0.0f;
};
