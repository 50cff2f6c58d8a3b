// Every object file the game ships loads headless, and everything its renderers, animators and
// images name resolves: so a renamed mesh or clip fails here, not only in the window build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/JsonFile.h"
#include "engine/data/Resources.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/core/AllComponents.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Object files (a scene object with components or children), as asset paths.
std::vector<std::string> ObjectFiles(const fs::path& root) {
  // Returned paths are relative to `root` and carry no extension, because they are handed straight
  // to Resources::Load: Templates/Skins/Brute.json becomes "Templates/Skins/Brute".
  std::vector<std::string> paths;
  for (const char* folder : {"Templates", "Levels"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      if (entry.path().extension() != ".json") continue;
      engine::Json file = engine::ReadJsonFile(entry.path(), entry.path().string());
      // Either key is enough, so an object that only groups children still counts. Other JSON in
      // these folders is skipped, since it cannot be loaded as a scene object.
      if (!file.is_object() || (!file.contains("components") && !file.contains("children"))) continue;
      fs::path relative = fs::relative(entry.path(), root);
      relative.replace_extension();
      paths.push_back(relative.generic_string());
    }
  }
  // Directory iteration has no specified order; sorting keeps the fault list the same from run to
  // run.
  std::sort(paths.begin(), paths.end());
  return paths;
}

// What does not resolve in the object files under `root`, one line each.
std::vector<std::string> Unresolved(const fs::path& root) {
  // Component types are registered before the first load, as the object files name components that
  // must be known by then. Both tests come through here, so registration runs more than once in a
  // process.
  RegisterAllComponents();
  engine::World world;
  // Both systems get the same root, so a test that passes a copied folder has its objects and
  // meshes looked up in the copy.
  auto& resources = world.AddSystem(std::make_unique<engine::Resources>(world, root));
  auto& meshes = world.AddSystem(std::make_unique<engine::MeshLibrary>(root));
  std::vector<std::string> faults;
  for (const std::string& path : ObjectFiles(root)) {
    // One capture per file, alive only for this iteration, so each logged line is charged to the
    // file being loaded. Any level other than Info counts as a fault.
    engine::LogCapture log;
    engine::Ref<engine::GameObject> object = resources.Load(path);
    for (const auto& line : log.Lines()) {
      if (line.level != engine::LogLevel::Info) faults.push_back(path + ": " + line.text);
    }
    // With no object there are no components to walk; the faults of such a file are the log lines
    // gathered above.
    if (!object) continue;
    // Records the fault itself and returns null, so callers need not report again. An empty mesh
    // field and a path that fails to load get different messages.
    auto mesh = [&](const engine::SharedMesh& shared, const std::string& where) -> std::shared_ptr<engine::Mesh> {
      if (shared.IsEmpty()) {
        faults.push_back(path + ": " + where + " names no mesh");
        return nullptr;
      }
      std::shared_ptr<engine::Mesh> loaded = meshes.Load(shared.GetPath());
      if (!loaded) faults.push_back(path + ": " + where + " mesh '" + shared.GetPath() + "' does not resolve");
      return loaded;
    };
    for (auto* filter : object->GetComponentsInChildren<engine::MeshFilter>(true)) {
      mesh(filter->mesh, filter->GetGameObject().GetName());
    }
    for (auto* renderer : object->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
      const std::string where = renderer->GetGameObject().GetName();
      std::shared_ptr<engine::Mesh> loaded = mesh(renderer->mesh, where);
      // The bone count matters only for a mesh with bone weights: each bind pose pairs with the
      // bone of the same index. A renderer with 19 bones on a mesh of 20 bind poses is reported as
      // "has 19 bones for a mesh of 20".
      if (loaded && !loaded->GetBoneWeights().empty() && loaded->GetBindPoses().size() != renderer->bones.size()) {
        faults.push_back(path + ": " + where + " has " + std::to_string(renderer->bones.size()) + " bones for a mesh of " +
                         std::to_string(loaded->GetBindPoses().size()));
      }
      // Runs even when the mesh failed to load, so a missing mesh does not hide missing bones.
      for (size_t i = 0; i < renderer->bones.size(); ++i) {
        if (!renderer->bones[i]) faults.push_back(path + ": " + where + " bone " + std::to_string(i) + " is absent");
      }
    }
    for (auto* animator : object->GetComponentsInChildren<engine::Animator>(true)) {
      const auto& controller = animator->GetController();
      if (!controller) {
        faults.push_back(path + ": animator controller '" + controller.GetPath() + "' does not resolve");
        // The states are read through the controller, so an unresolved one must end this
        // animator's checks here.
        continue;
      }
      for (const auto& state : controller->states) {
        // A state may have no clip at all; only a clip that is named and cannot be found is a
        // fault.
        if (!state.clip.GetPath().empty() && !state.clip) {
          faults.push_back(path + ": state " + state.name + " clip '" + state.clip.GetPath() + "' does not resolve");
        }
      }
    }
    for (auto* animation : object->GetComponentsInChildren<engine::Animation>(true)) {
      // Stricter than for animator states: an Animation component without a clip is a fault even
      // when its path is empty.
      if (!animation->clip) faults.push_back(path + ": animation clip '" + animation->clip.GetPath() + "' does not resolve");
    }
    for (auto* image : object->GetComponentsInChildren<engine::Image>(true)) {
      const std::string& sprite = image->GetSprite();
      // Sprites are checked by file only: "Sprites/Health" needs Sprites/Health.png under the
      // root. An image without a sprite passes.
      if (!sprite.empty() && !fs::exists(root / (sprite + ".png"))) {
        faults.push_back(path + ": sprite '" + sprite + "' does not resolve");
      }
    }
  }
  return faults;
}

TEST(AssetResolution, EveryObjectFileLoadsAndEverythingItNamesResolves) {
  std::vector<std::string> faults = Unresolved(RIVO_ASSETS_DIR);
  // One failure per fault, so a single run lists everything that is broken.
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
  // Guards against an empty pass: if the scan found no object files there would be no faults
  // either.
  EXPECT_GT(ObjectFiles(RIVO_ASSETS_DIR).size(), 10u);
}

// Proves that the check above can fail, by breaking a scratch copy and leaving the shipped assets
// untouched.
TEST(AssetResolution, ARenamedMeshOrClipIsReported) {
  engine::testing::TempFolder copy;
  fs::copy(RIVO_ASSETS_DIR, copy.Path(), fs::copy_options::recursive);
  fs::rename(copy.Path() / "Models/Brute.glb", copy.Path() / "Models/BigBrute.glb");
  fs::remove(copy.Path() / "Templates/Anim/Clips/Happy2.json");
  std::vector<std::string> faults = Unresolved(copy.Path());
  auto reported = [&](const std::string& fragment) {
    return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.find(fragment) != std::string::npos; });
  };
  // The whole message is matched, which pins the object path, the renderer's object name and the
  // old mesh path.
  EXPECT_TRUE(reported("Templates/Skins/Brute: Body mesh 'Models/Brute' does not resolve"));
  // Only the clip's name is sought, so it does not matter whether the load log or the animator
  // check reports it.
  EXPECT_TRUE(reported("Happy2"));
}

}  // namespace
