// Reads arbitrary text as an object file and as a scene file. Bad files must end in DataError
// and leave nothing behind; a good one must clone, and its written form must read back.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/JsonFile.h"
#include "engine/data/ObjectFileReader.h"
#include "engine/data/ObjectFileWriter.h"
#include "engine/data/Resources.h"
#include "tests/engine/data/DataTestTypes.h"

namespace {

// Files the fuzzed ones may refer to.
std::filesystem::path MakeAssets() {
  auto root = std::filesystem::temp_directory_path() / "rivo-object-file-fuzz";
  std::filesystem::create_directories(root / "Templates");
  std::filesystem::create_directories(root / "Config");
  std::ofstream(root / "Templates" / "Shot.json")
      << R"({"name": "Shot", "children": [{"name": "Trail", "components": [{"type": "TestBlade"}]}]})";
  std::ofstream(root / "Config" / "Tuning.json") << R"({"speed": 2, "spawn": {"asset": "Templates/Shot"}})";
  return root;
}

// The rule below is that a bad file leaves the object count as it was. A bad file may still
// leave in the cache a template it loaded before its own error, and the cache is right to keep
// it; so every file a fuzzed one can reach is in the cache before the first input.
struct Setup {
  Setup() {
    engine::Log::SetEchoToStderr(false);
    datatest::RegisterTestComponents();
    for (const char* path : {"Templates/Shot", "Config/Tuning"}) resources.Load(path);
  }
  engine::World world;
  engine::Resources& resources = world.AddSystem(std::make_unique<engine::Resources>(world, MakeAssets()));
};

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void TryTemplate(Setup& s, const engine::Json& file) {
  size_t before = s.world.GetObjectCount();
  engine::GameObject* root = nullptr;
  try {
    root = &engine::ObjectFileReader(s.world, &s.resources, "fuzz.json").ReadTemplate(file);
  } catch (const engine::DataError&) {
    Check(s.world.GetObjectCount() == before);
    return;
  }
  engine::GameObject* clone = engine::Instantiate(s.world, *root);
  Check(clone != nullptr);
  engine::Json written = engine::WriteObjectFile(*root, &s.resources);
  engine::GameObject& again = engine::ObjectFileReader(s.world, &s.resources, "written.json").ReadTemplate(written);
  s.world.DestroyImmediate(again);
  s.world.DestroyImmediate(*clone);
  s.world.DestroyImmediate(*root);
}

void TryScene(Setup& s, const engine::Json& file) {
  size_t before = s.world.GetObjectCount();
  std::vector<engine::GameObject*> roots;
  try {
    roots = engine::ObjectFileReader(s.world, &s.resources, "fuzz.json").ReadScene(file);
  } catch (const engine::DataError&) {
    Check(s.world.GetObjectCount() == before);
    return;
  }
  s.world.Step(1.0f / 60);
  engine::WriteSceneFile(roots, &s.resources);
  for (engine::GameObject* root : roots) s.world.DestroyImmediate(*root);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Setup setup;
  engine::Json file;
  try {
    file = engine::ParseJsonText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
  } catch (const engine::DataError&) {
    return 0;
  }
  TryTemplate(setup, file);
  TryScene(setup, file);
  return 0;
}
