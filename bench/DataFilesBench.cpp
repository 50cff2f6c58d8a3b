/*
 * Times reading and cloning object files, and reading and writing a saved record. LevelFile builds
 * the JSON of a level in memory; ReadTemplate turns it into objects in every pass, while
 * InstantiateTemplate reads it once and then clones the result. Both destroy what they made before
 * the next pass, so the world does not grow and the destruction is part of the time.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Instantiate.h"
#include "engine/data/ObjectFileReader.h"
#include "tests/engine/data/DataTestTypes.h"

namespace {

// A level-sized object file: groups of parts, each group's holder pointing at its parts by path.
engine::Json LevelFile(int groups, int partsPerGroup) {
  engine::Json root = {{"name", "Level"}, {"children", engine::Json::array()}};
  for (int g = 0; g < groups; ++g) {
    std::string group = "Group" + std::to_string(g);
    engine::Json blades = engine::Json::array();
    engine::Json children = engine::Json::array();
    for (int p = 0; p < partsPerGroup; ++p) {
      std::string part = "Part" + std::to_string(p);
      // The path starts at the group and leaves out the root: part 7 of group 3 is "Group3/Part7",
      // not "Level/Group3/Part7".
      blades.push_back({{"path", group + "/" + part}, {"component", "TestBlade"}});
      // Each part's tip points back at its own group, so a file has references both down and up
      // the hierarchy.
      children.push_back({{"name", part},
                          {"transform", {{"localPosition", {{"x", p * 0.5}, {"y", 0}, {"z", g * 2.0}}}}},
                          {"components", {{{"type", "TestBlade"},
                                           {"fields", {{"damage", 1.5}, {"tip", {{"path", group}, {"component", "Transform"}}}}}}}}});
    }
    root["children"].push_back({{"name", group},
                                {"components", {{{"type", "TestHolder"}, {"fields", {{"blades", blades}}}}}},
                                {"children", children}});
  }
  return root;
}

void ReadTemplate(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  datatest::RegisterTestComponents();
  engine::World world;
  // Built before the loop, so making the JSON is not timed.
  engine::Json file = LevelFile(static_cast<int>(state.range(0)), 20);
  for (auto _ : state) {
    engine::GameObject& level = engine::ObjectFileReader(world, nullptr, "Level.json").ReadTemplate(file);
    world.DestroyImmediate(level);
  }
  // One root, and for each group its holder and 20 parts: 10 groups give 1 + 10 * 21 = 211
  // objects. The 21 must follow the 20 passed to LevelFile.
  state.counters["objects"] = static_cast<double>(1 + state.range(0) * 21);
}
BENCHMARK(ReadTemplate)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

void InstantiateTemplate(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  datatest::RegisterTestComponents();
  engine::World world;
  engine::GameObject& level =
      engine::ObjectFileReader(world, nullptr, "Level.json").ReadTemplate(LevelFile(static_cast<int>(state.range(0)), 20));
  for (auto _ : state) {
    engine::GameObject* clone = engine::Instantiate(world, level);
    world.DestroyImmediate(*clone);
  }
  state.counters["objects"] = static_cast<double>(1 + state.range(0) * 21);
}
BENCHMARK(InstantiateTemplate)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// A saved record of the size the game keeps: a dozen stats in two arrays.
void RecordRoundTrip(benchmark::State& state) {
  datatest::Everything record;
  for (int i = 0; i < 12; ++i) record.items.push_back({"Stat" + std::to_string(i), 0.1f * static_cast<float>(i)});
  std::string text = engine::ToJsonText(record);
  for (auto _ : state) {
    // A new struct in each pass, so that no items from the pass before are in it when the text is
    // read.
    datatest::Everything read;
    engine::FromJsonText(text, read);
    benchmark::DoNotOptimize(engine::ToJsonText(read));
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(RecordRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
