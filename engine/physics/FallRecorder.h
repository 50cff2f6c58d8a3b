#pragma once
#include <vector>

#include "engine/physics/PhysicsToAnimationData.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
class Transform;

// Steps a physics world by hand and samples the local poses of a ragdoll's bones.
class FallRecorder {
 public:
  struct Settings {
    float recordTime = 2.0f;  // seconds recorded
    float interval = 0.25f;   // seconds between samples
    float step = 0.02f;       // longest physics step, seconds
  };

  // The active rigid bodies under root, root included, in hierarchy order: one track each.
  static std::vector<Rigidbody*> CollectBodies(Transform& root);

  // Samples at time 0, then every interval, and at the end; the world is stepped in between
  // with the longest step up to settings.step that divides the interval.
  static PhysicsToAnimationDatas Record(PhysicsWorld& physics, Transform& root, const Settings& settings);
};

}  // namespace engine
