/*
 * Builds a curve over the nodes and lays one link every trackDelta along it. Each physics step
 * then measures the curve again and works out every link's distance from its index times the
 * spacing plus one shared offset, which grows with the speed. A link is thus placed anew each
 * time, not moved on from where it was.
 */
#include "game/movement/roadkit/TrackAnimation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"

void TrackAnimation::Fields(engine::FieldVisitor& v) {
  v("nodes", nodes);
  v("trackPrefab", trackPrefab);
  v("trackContent", trackContent);
  v("trackDelta", trackDelta);
  v("trackSpeed", trackSpeed);
}

void TrackAnimation::Start() {
  roadAnimationCurve = std::make_unique<RoadAnimationCurve>();
  const float length = roadAnimationCurve->CreateCurve(nodes);
  // A spacing that is not positive, or a path of no length, would never end the chain.
  if (trackPrefab && trackDelta > 0.0f && std::isfinite(length) && length > 0.0f) {
    // Length 1 and spacing 0.3 give four links, at 0, 0.3, 0.6 and 0.9.
    for (int k = 0; static_cast<float>(k) * trackDelta < length; ++k) {
      engine::GameObject* link = engine::Instantiate(GetWorld(), trackPrefab->GetGameObject(), trackContent.Get());
      if (!link) break;
      Place(link->GetTransform(), static_cast<float>(k) * trackDelta, length);
      tracks.emplace_back(&link->GetTransform());
    }
  }
  for (const auto& node : nodes) {
    if (node && node->GetChildCount() > 0) GetWorld().Destroy(node->GetChild(0)->GetGameObject());
  }
}

void TrackAnimation::FixedUpdate() {
  if (!roadAnimationCurve) return;
  const float length = roadAnimationCurve->UpdateCurve(nodes);
  for (size_t k = 0; k < tracks.size(); ++k) {
    engine::Transform* link = tracks[k].Get();
    // A destroyed link leaves a gap: k still counts its slot, so the others keep their distances.
    if (!link) continue;
    float b = static_cast<float>(k) * trackDelta + position;
    if (!(b < length)) b = b - length - 0.5f * trackDelta;
    Place(*link, b, length);
  }
  position += trackSpeed * GetTime().deltaTime;
  if (position > length) position = 0.0f;
}

void TrackAnimation::Place(engine::Transform& link, float distance, float length) const {
  const float t = distance / length;
  link.SetLocalPosition(roadAnimationCurve->EvaluatelocalPosition(t));
  // The curve blends the nodes' quaternions component-wise; a transform needs a unit one.
  const engine::Quaternion q = roadAnimationCurve->EvaluatelocalRotation(t);
  // Components that cancel out leave no length to divide by; the link then takes the identity
  // rotation.
  const float magnitude = glm::length(q);
  link.SetLocalRotation(magnitude > engine::kNormalizeEpsilon ? q / magnitude : engine::Identity());
}
