/*
 * Turns recorded falls into bone motion. Awake gathers the bones under root that carry a body and
 * strips their physics components, and each Playback routine then writes pose i of a recording to
 * the i-th gathered bone. The gathering order must therefore match the track order of the
 * recordings.
 */
#include "game/characters/AnimationFromPhysics.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace VelkGames::Animation {

void AnimationFromPhysics::Fields(engine::FieldVisitor& v) {
  v("simulateOnStart", simulateOnStart);
  v("fixedIndex", fixedIndex);
  v("datas", datas);
  v("textAssets", textAssets);
  v("main", main);
  v("mainY", mainY);
  v("root", root);
}

void AnimationFromPhysics::Awake() {
  mainLocalPosition = main ? main->GetLocalPosition() : GetTransform().GetLocalPosition();
  if (engine::Transform* bones = root.Get()) {
    // During Awake the children may not count as active yet, so activity is read from the own
    // flags on the way up to the root.
    auto active = [bones](const engine::Transform* t) {
      // Every object from the body up to root must have its own flag set; climbing past the top
      // without meeting root counts as inactive.
      for (; t; t = t->GetParent()) {
        if (!t->GetGameObject().IsActiveSelf()) return false;
        if (t == bones) return true;
      }
      return false;
    };
    for (engine::Rigidbody* body : bones->GetGameObject().GetComponentsInChildren<engine::Rigidbody>(true)) {
      if (!active(&body->GetTransform())) continue;
      rigidbodies.emplace_back(body);
      transforms.emplace_back(&body->GetTransform());
    }
  }
  engine::World& world = GetWorld();
  for (auto& transform : transforms) {
    engine::GameObject& bone = transform->GetGameObject();
    // Joints and colliders of all gathered bones go before the first body does, so no joint
    // outlives a body it may link.
    for (engine::CharacterJoint* joint : bone.GetComponents<engine::CharacterJoint>()) world.DestroyImmediate(*joint);
    for (engine::Collider* collider : bone.GetComponents<engine::Collider>()) world.DestroyImmediate(*collider);
  }
  // The list keeps its entries, so GetRigidbodyCount still tells how many bodies were found.
  for (auto& body : rigidbodies) world.DestroyImmediate(*body);
  // Sampled now, once for every clone, rather than in the frame of the first death.
  for (size_t i = 0; i < datas->size(); ++i) datas->Sample(i, GetTime().fixedDeltaTime);
  if (simulateOnStart) PlayAnimation();
}

void AnimationFromPhysics::PlayAnimation() {
  // Playback picks an index and reads that recording unchecked, so an empty set has to stop here.
  if (datas->empty()) {
    engine::Log::Error("AnimationFromPhysics on '", GetGameObject().GetName(), "' has no recording to play");
    return;
  }
  StartRoutine(Playback());
}

void AnimationFromPhysics::ReservePlaybacks(size_t count) {
  GetWorld().GetRoutines().Reserve(count, [this] { return Playback(); });
}

engine::Routine AnimationFromPhysics::Playback() {
  const engine::Shared<FallRecordings> recordings = datas;  // kept alive while playing
  const int count = static_cast<int>(recordings->size());
  // With 4 recordings, a fixedIndex of 2 plays the third; -1 or 4 draws from Range(0, 4) instead.
  const int index = fixedIndex >= 0 && fixedIndex < count ? fixedIndex : GetWorld().GetRandom().Range(0, count);
  const auto recording = static_cast<size_t>(index);
  const std::vector<PhysicsToAnimationCurve>& curves = recordings->Curves(recording);
  const float duration = recordings->Duration(recording);
  const FallRecordings::Sampled& sampled = recordings->Sample(recording, GetTime().fixedDeltaTime);
  // Tracks and bones may differ in number; the surplus of either is left alone.
  const size_t bones = std::min(curves.size(), transforms.size());
  size_t step = 0;
  for (float t = 0.0f; t < duration; t += GetTime().fixedDeltaTime, ++step) {
    // The shared samples hold these very poses unless the step length changed meanwhile.
    const bool useSamples = sampled.step == GetTime().fixedDeltaTime && step < sampled.Steps();
    for (size_t i = 0; i < bones; ++i) {
      engine::Transform* bone = transforms[i].Get();
      // A bone that is gone is skipped, while the index keeps the others on their own tracks.
      if (!bone) continue;
      // Samples lie step after step, one pose per track: with 20 tracks, step 3 of bone 5 is entry
      // 65.
      const FallRecordings::Pose pose =
          useSamples ? sampled.poses[step * sampled.tracks + i]
                     : FallRecordings::Pose{curves[i].EvaluatePosition(t), curves[i].EvaluateRotation(t)};
      if (bone != main.Get()) {
        bone->SetLocalPosition(pose.position);
      } else {
        // The main bone ignores its recorded position and slides from its starting place to local
        // zero within the first half. For a 2 s fall, b is 0.5 at 0.5 s and stays 1 from 1 s on.
        const float b = engine::Clamp01(2.0f * t / duration);
        bone->SetLocalPosition(mainLocalPosition + (engine::Vector3(0.0f) - mainLocalPosition) * b);
        // The lift is in world space and does not add up, because the line above sets the local
        // position afresh on each step.
        bone->SetPosition(bone->GetPosition() + engine::Vector3(0.0f, mainY, 0.0f));
      }
      bone->SetLocalRotation(pose.rotation);
    }
    co_await engine::WaitPhysicsStep{};
  }
  co_await engine::WaitNextFrame{};
}

}  // namespace VelkGames::Animation
