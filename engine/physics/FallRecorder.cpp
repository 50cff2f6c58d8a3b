/*
 * Plays a ragdoll's fall by stepping the physics world directly and stores each bone's local pose
 * at even intervals. The bodies are collected once, so they must stay alive until the recording
 * ends.
 */
#include "engine/physics/FallRecorder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

std::vector<Rigidbody*> FallRecorder::CollectBodies(Transform& root) {
  return root.GetGameObject().GetComponentsInChildren<Rigidbody>(false);
}

PhysicsToAnimationDatas FallRecorder::Record(PhysicsWorld& physics, Transform& root, const Settings& settings) {
  const std::vector<Rigidbody*> bodies = CollectBodies(root);
  PhysicsToAnimationDatas recording;
  recording.datas.resize(bodies.size());
  // The step is shortened where needed so that samples fall on whole multiples of the
  // interval; counting whole steps keeps sample times free of accumulated rounding.
  const float wanted = settings.step > 0.0f ? settings.step : 0.02f;
  const float interval = settings.interval > 0.0f ? settings.interval : wanted;
  // An interval of 0.25 with steps up to 0.02 gives 12.5, so 13 steps of about 0.0192; 2 seconds
  // are then 104 steps and 9 samples. The small slack keeps a quotient rounded just above a whole
  // number from costing an extra step.
  const int every = std::max(1, static_cast<int>(std::ceil(interval / wanted - 1e-4f)));
  const float step = interval / static_cast<float>(every);
  const int total = std::max(0, static_cast<int>(std::lround(settings.recordTime / step)));
  for (int k = 0;; ++k) {
    if (k % every == 0 || k == total) {
      const float seconds = static_cast<float>(k) * step;
      for (size_t i = 0; i < bodies.size(); ++i) {
        const Transform& bone = bodies[i]->GetTransform();
        recording.datas[i].frames.push_back(MakeFrame(seconds, bone.GetLocalPosition(), bone.GetLocalRotation()));
      }
    }
    // Leaves before stepping, so nothing runs past the last sample; a record time of 0 gives one
    // sample.
    if (k >= total) break;
    physics.Simulate(step);
  }
  return recording;
}

}  // namespace engine
