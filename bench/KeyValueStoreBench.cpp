/*
 * Times the key-value store with and without flushing to its folder. Each benchmark opens its own
 * store in a temporary folder, declared before the store so that it is destroyed after it. The
 * saving benchmarks change the value in every pass and report an error if the flush fails.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/TempFolder.h"

namespace {

// A saved record of the given size, flushed at once, as a won level does.
void BM_SetStringAndSave(benchmark::State& state) {
  engine::testing::TempFolder folder;
  auto store = engine::KeyValueStore::Open(folder.Path());
  std::string record(static_cast<size_t>(state.range(0)), 'r');
  int32_t round = 0;
  for (auto _ : state) {
    // The first character runs from 'a' to 'z' and starts over at round 26, so each record differs
    // from the one saved just before.
    record[0] = static_cast<char>('a' + round++ % 26);
    store->SetString("PlayerData", record);
    if (!store->Save()) state.SkipWithError("save failed");
  }
  // Counts the record's own characters only, not the key or whatever else the store writes.
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SetStringAndSave)->Arg(64)->Arg(1024)->Arg(16384)->Unit(benchmark::kMicrosecond);

void BM_SetIntAndSave(benchmark::State& state) {
  engine::testing::TempFolder folder;
  auto store = engine::KeyValueStore::Open(folder.Path());
  int32_t round = 0;
  for (auto _ : state) {
    store->SetInt("LevelKey", ++round);
    if (!store->Save()) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SetIntAndSave)->Unit(benchmark::kMicrosecond);

// Unsaved writes stay in memory; this is what saving a record without a flush costs.
void BM_SetStringWithoutSave(benchmark::State& state) {
  engine::testing::TempFolder folder;
  auto store = engine::KeyValueStore::Open(folder.Path());
  std::string record(256, 'r');
  for (auto _ : state) store->SetString("SettingsKey", record);
}
BENCHMARK(BM_SetStringWithoutSave);

void BM_GetSavedString(benchmark::State& state) {
  engine::testing::TempFolder folder;
  auto store = engine::KeyValueStore::Open(folder.Path());
  // A hundred keys, so the lookup of "key50" has others to tell it from.
  for (int i = 0; i < 100; ++i) store->SetString("key" + std::to_string(i), std::string(256, 'v'));
  store->Save();
  for (auto _ : state) benchmark::DoNotOptimize(store->GetString("key50"));
}
BENCHMARK(BM_GetSavedString);

}  // namespace

// Written out instead of BENCHMARK_MAIN so that the log's echo is off before the first benchmark
// runs.
int main(int argc, char** argv) {
  engine::Log::SetEchoToStderr(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
