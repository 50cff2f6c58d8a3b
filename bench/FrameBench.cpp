/*
 * Times a world's frame, first with no objects and then with many behaviours whose update does
 * next to nothing, so that the engine's own cost shows.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace {

struct Spinner : engine::Behaviour {
  float angle = 0.0f;
  void Update() override { angle += GetTime().deltaTime; }
};

void EmptyFrame(benchmark::State& state) {
  engine::World world;
  for (auto _ : state) world.Step(1.0f / 60.0f);
}
BENCHMARK(EmptyFrame);

// "per_behaviour" is the seconds of one frame (with its physics steps) per behaviour.
void UpdateBehaviours(benchmark::State& state) {
  engine::World world;
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) world.CreateGameObject("spinner").AddComponent<Spinner>();
  // One untimed frame first, which keeps the first step after creation out of the result.
  world.Step(1.0f / 60.0f);
  for (auto _ : state) world.Step(1.0f / 60.0f);
  // The inverted rate is elapsed time / (count * iterations): 10,000 behaviours at 1 ms a frame
  // give 100 ns.
  state.counters["per_behaviour"] =
      benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(UpdateBehaviours)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
