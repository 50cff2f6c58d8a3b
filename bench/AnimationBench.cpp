/*
 * Measures one world step over a crowd of animated skeletons and, separately, one evaluation of a
 * single curve. The clips address bones by path, so BonePath and BuildSkeleton must produce the
 * same names. Setup stands before the timed loops and is not counted.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

constexpr int kBones = 20;
constexpr int kKeys = 10;

std::string BonePath(int bone) {
  // Four chains of five: "Chain0/Bone1/Bone2"... like limbs under a hip.
  std::string path = "Chain" + std::to_string(bone / 5);
  // Bone 7 lies in chain 1 at depth 2, giving "Chain1/Bone6/Bone7"; bone 5 is the chain's own
  // object, "Chain1".
  for (int depth = 1; depth <= bone % 5; ++depth) path += "/Bone" + std::to_string((bone / 5) * 5 + depth);
  return path;
}

engine::AnimationClip SkeletonClip(const std::string& name, float phase) {
  engine::AnimationClip clip{name, 1.0f, true, {}};
  for (int bone = 0; bone < kBones; ++bone) {
    engine::AnimationTrack rotation{BonePath(bone), engine::AnimatedProperty::LocalRotation, {}, {}, {}, {}};
    engine::AnimationTrack position{BonePath(bone), engine::AnimatedProperty::LocalPosition, {}, {}, {}, {}};
    for (int k = 0; k < kKeys; ++k) {
      // Dividing by kKeys - 1 puts the first key at 0 and the tenth at 9/9 = 1.
      float t = static_cast<float>(k) / (kKeys - 1);
      // One full sine turn over the keys, so the first and last poses match. The bone number
      // shifts each bone's curve, and a phase of 0.5 swings the run clip opposite to idle.
      float angle = 0.3f * std::sin(6.2831853f * (t + phase) + static_cast<float>(bone));
      // With w below, this is a unit quaternion about x; it turns by twice the angle, at most 0.6
      // radians.
      rotation.x.AddKey(t, std::sin(angle));
      rotation.y.AddKey(t, 0.0f);
      rotation.z.AddKey(t, 0.0f);
      rotation.w.AddKey(t, std::cos(angle));
      position.x.AddKey(t, 0.0f);
      position.y.AddKey(t, 0.5f + 0.05f * angle);
      position.z.AddKey(t, 0.0f);
    }
    clip.tracks.push_back(std::move(rotation));
    clip.tracks.push_back(std::move(position));
  }
  return clip;
}

// The transitions name their target states by text, so "Run" and "Idle" must match the entries in
// states. Only toRun sets a duration here.
engine::Asset<engine::AnimatorController> SkeletonController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->parameters = {{"run", engine::AnimatorParameterType::Bool}};
  engine::AnimatorTransition toRun{"Run", {{"run", engine::AnimatorConditionMode::IsTrue}}};
  toRun.duration = 0.2f;
  engine::AnimatorTransition toIdle{"Idle", {{"run", engine::AnimatorConditionMode::IsFalse}}};
  auto idle = std::make_shared<engine::AnimationClip>(SkeletonClip("idle", 0.0f));
  auto run = std::make_shared<engine::AnimationClip>(SkeletonClip("run", 0.5f));
  controller->states = {{"Idle", {"Anim/Idle", idle}, 1.0f, {toRun}}, {"Run", {"Anim/Run", run}, 1.5f, {toIdle}}};
  return {"Anim/Skeleton", controller};
}

// Makes 20 / 5 = 4 chains; the chain object is the first bone, and four more hang below it, each
// under the one before.
void BuildSkeleton(engine::World& world, engine::Transform& root) {
  for (int chain = 0; chain < kBones / 5; ++chain) {
    engine::Transform* parent = &world.CreateGameObject("Chain" + std::to_string(chain), &root).GetTransform();
    for (int depth = 1; depth < 5; ++depth) {
      parent = &world.CreateGameObject("Bone" + std::to_string(chain * 5 + depth), parent).GetTransform();
    }
  }
}

// One frame of 1,000 animated characters with 20 bones each (2 tracks, 7 curves per bone).
void BM_AnimatorFrame(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  const int characters = static_cast<int>(state.range(0));
  engine::World world;
  world.AddSystem(std::make_unique<engine::AnimationSystem>());
  auto controller = SkeletonController();
  std::vector<engine::Animator*> animators;
  for (int i = 0; i < characters; ++i) {
    engine::GameObject& character = world.CreateGameObject("Character");
    BuildSkeleton(world, character.GetTransform());
    auto& animator = character.AddComponent<engine::Animator>();
    animator.SetController(controller);
    animators.push_back(&animator);
  }
  // Two untimed steps keep the work of the first frames out of the result.
  world.StepFrames(2);
  int frame = 0;
  for (auto _ : state) {
    // Half the crowd switches between idle and run every second, so cross-fades are measured too.
    if (++frame % 60 == 0) {
      // Frame 60 gives 1, which is odd, and sets run; frame 120 gives 2 and clears it. With 1,000
      // characters, 500 switch each time.
      for (size_t i = 0; i < animators.size(); i += 2) animators[i]->SetBool("run", (frame / 60) % 2 == 1);
    }
    world.Step(1.0f / 60.0f);
  }
  // 1,000 characters report 20,000 bones.
  state.counters["bones"] = static_cast<double>(characters * kBones);
}
BENCHMARK(BM_AnimatorFrame)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_CurveEvaluate(benchmark::State& state) {
  engine::AnimationCurve curve;
  for (int k = 0; k < kKeys; ++k) curve.AddKey(static_cast<float>(k), std::sin(static_cast<float>(k)));
  float t = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(curve.Evaluate(t));
    t += 0.013f;
    // The last key is at 9 but t climbs to just above 10, so times past the end are measured as
    // well.
    if (t > kKeys) t = 0.0f;
  }
}
BENCHMARK(BM_CurveEvaluate);

}  // namespace

BENCHMARK_MAIN();
