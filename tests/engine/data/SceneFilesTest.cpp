/*
 * Loads scenes through the world and checks what is replaced, what survives and what is built.
 * LoadScene records a request and the following Step carries it out, so the checks come after a
 * step. Scene files may place templates, refer across their root objects and be read ahead of
 * time. A scene that fails to read must leave a log line and no objects.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFiles.h"
#include "tests/engine/data/AssetFolder.h"
#include "tests/engine/data/DataTestTypes.h"

namespace datatest {
namespace {

class SceneFilesTest : public ::testing::Test {
 protected:
  SceneFilesTest() {
    RegisterTestComponents();
    folder.Write("Templates/Shot", R"({"name": "Shot"})");
    // The holder comes first but refers to a blade under the second root, so the reference can be
    // resolved only after the whole scene has been created.
    folder.Write("Scenes/Game", R"({"objects": [
      {"name": "Managers", "components": [{"type": "TestHolder", "fields": {
        "blade": {"path": "Arena/Gate", "component": "TestBlade"},
        "spawn": {"asset": "Templates/Shot"}}}]},
      {"name": "Arena", "active": false, "children": [
        {"name": "Gate", "components": [{"type": "TestBlade", "fields": {"damage": 7}}]}]}
    ]})");
    // The first object is valid and the second is not, so a scene left half built would show as a
    // root.
    folder.Write("Scenes/Broken", R"({"objects": [{"name": "Half"}, {"name": "Bad", "components": [{"type": "Nope"}]}]})");
    // Connects the world's LoadScene to these resources, so it has to run before a test asks for a
    // scene.
    InstallSceneBuilder(world, resources);
  }

  AssetFolder folder;
  World world;
  Resources& resources = world.AddSystem(std::make_unique<Resources>(world, folder.Root()));
};

TEST_F(SceneFilesTest, LoadingASceneReplacesEverythingButSurvivors) {
  GameObject& survivor = world.CreateGameObject("Keeper");
  world.DontDestroyOnLoad(survivor);
  // A Ref turns false once its object is destroyed, so it can be tested after the scene change
  // where a plain pointer could not.
  Ref<GameObject> leaving = &world.CreateGameObject("Leaving");
  Ref<GameObject> shot = resources.Load("Templates/Shot");

  world.LoadScene("Game");
  world.Step(1.0f / 60);
  EXPECT_FALSE(leaving);
  EXPECT_TRUE(shot);  // templates outlive scenes
  EXPECT_EQ(world.Find("Keeper"), &survivor);
  GameObject* managers = world.Find("Managers");
  ASSERT_NE(managers, nullptr);
  auto* holder = managers->GetComponent<Holder>();
  EXPECT_EQ(holder->bladeDamageAtAwake, 7.0f);  // the other root held its fields before anything woke
  EXPECT_EQ(holder->spawn, shot.Get());
  EXPECT_EQ(world.Find("Arena"), nullptr);  // inactive, as the file says
  // Keeper, Managers and the inactive Arena. The Shot template exists too but does not count as a
  // root.
  ASSERT_EQ(world.GetRoots().size(), 3u);
  EXPECT_EQ(holder->updates, 1) << "asked for between frames, the scene is built before the frame and updated in it";

  // This text is not valid JSON, so reading the file again would make the second load fail.
  folder.Write("Scenes/Game", "not read again");
  world.LoadScene("Game");  // a second load builds a fresh copy of the document read the first time
  world.Step(1.0f / 60);
  EXPECT_NE(world.Find("Managers"), managers);
  // The count is what shows the second scene was built: after a failed build Find would return
  // null, which also differs from the old pointer.
  EXPECT_EQ(world.GetRoots().size(), 3u);
}

TEST_F(SceneFilesTest, TemplatesPlacedInASceneAreCopiesThatKeepToThemselves) {
  folder.Write("Templates/Hero", R"({"name": "Hero", "components": [{"type": "TestHolder", "fields": {
      "blade": {"path": "Hand", "component": "TestBlade"}}}],
    "transform": {"localScale": {"x": 2, "y": 2, "z": 2}},
    "children": [{"name": "Hand", "components": [{"type": "TestBlade", "fields": {"damage": 5}}]}]})");
  // The first copy is renamed and moved, and the second keeps its name but is inactive. The camera
  // uses the resulting names, so Player/Hand works while the template itself is called Hero. Its
  // target is an inactive object, which a path may still name.
  folder.Write("Scenes/Placed", R"({"objects": [
    {"template": "Templates/Hero", "name": "Player", "transform": {"localPosition": {"x": 3, "y": 0, "z": 0}}},
    {"name": "Stage", "children": [{"template": "Templates/Hero", "active": false}]},
    {"name": "Camera", "components": [{"type": "TestHolder", "fields": {
      "blade": {"path": "Player/Hand", "component": "TestBlade"}, "target": {"path": "Stage/Hero"}}}]}
  ]})");
  world.LoadScene("Placed");
  world.Step(1.0f / 60);
  GameObject* player = world.Find("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_FALSE(player->IsTemplate());
  EXPECT_EQ(player->GetTransform().GetLocalPosition(), Vector3(3, 0, 0));
  // The placed entry gives a position but no scale, so overriding is done part by part and does
  // not reset the rest of the transform.
  EXPECT_EQ(player->GetTransform().GetLocalScale(), Vector3(2, 2, 2));  // the template's own value
  auto* playerBlade = player->GetTransform().Find("Hand")->GetGameObject().GetComponent<Blade>();
  EXPECT_EQ(player->GetComponent<Holder>()->blade, playerBlade);
  EXPECT_EQ(player->GetComponent<Holder>()->bladeDamageAtAwake, 5.0f);

  // Reached through Stage because the world's Find does not return inactive objects.
  Transform* second = world.Find("Stage")->GetTransform().Find("Hero");
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->GetGameObject().IsActiveSelf());
  // The blade's parent tells the copies apart: a reference shared with Player would lead to
  // Player's transform.
  EXPECT_EQ(second->GetGameObject().GetComponent<Holder>()->blade->GetTransform().GetParent(), second);

  auto* camera = world.Find("Camera")->GetComponent<Holder>();
  EXPECT_EQ(camera->blade, playerBlade);
  EXPECT_EQ(camera->target, &second->GetGameObject());
  // Placing copies must not turn the cached template into a live object.
  EXPECT_TRUE(resources.Load("Templates/Hero")->IsTemplate());
}

TEST_F(SceneFilesTest, ABrokenSceneIsLoggedAndBuildsNothing) {
  LogCapture log;
  world.LoadScene("Broken");
  world.Step(1.0f / 60);
  EXPECT_TRUE(log.Contains("scene 'Broken' is not built: Scenes/Broken.json: member 'objects[1].components[0].type'"));
  // The valid object Half must be gone as well, not just the faulty one.
  EXPECT_TRUE(world.GetRoots().empty());

  log.Clear();
  world.LoadScene("Absent");
  world.Step(1.0f / 60);
  EXPECT_TRUE(log.Contains("Scenes/Absent.json: cannot open"));
}

TEST_F(SceneFilesTest, ASceneReadAheadIsBuiltFromWhatWasReadThenAndKeepsNothingElse) {
  // The files form a chain: the scene names the tuning, and the tuning names the Shot template.
  // Spare appears in the scene only as an object's name that looks like an asset path, so the
  // build never asks for it as an asset.
  folder.Write("Config/Tuning", R"({"speed": 2.5, "spawn": {"asset": "Templates/Shot"}})");
  folder.Write("Config/Spare", R"({"speed": 1.5})");
  folder.Write("Scenes/Ahead", R"({"objects": [
    {"name": "Gate", "components": [{"type": "TestBlade", "fields": {"tuning": "Config/Tuning"}}]},
    {"name": "Config/Spare"}
  ]})");
  resources.ReadSceneAhead("Ahead");
  // Spoils the files after they were read, so the build can succeed only with the contents kept
  // from before. Spare gets valid text with another speed instead, to show which version is used
  // later.
  for (const char* path : {"Scenes/Ahead", "Config/Tuning", "Templates/Shot"}) folder.Write(path, "not read again");
  folder.Write("Config/Spare", R"({"speed": 4})");

  world.LoadScene("Ahead");
  world.Step(1.0f / 60);
  GameObject* gate = world.Find("Gate");
  ASSERT_NE(gate, nullptr);
  const Tuning* tuning = gate->GetComponent<Blade>()->tuning.Get();
  ASSERT_NE(tuning, nullptr);
  EXPECT_EQ(tuning->speed, 2.5f);
  ASSERT_TRUE(tuning->spawn) << "a file named by a file read ahead is read ahead too";
  EXPECT_EQ(tuning->spawn->GetName(), "Shot");
  // A copy kept from reading ahead would give 1.5; the 4 comes from the file as it is now.
  EXPECT_EQ(resources.LoadAsset<Tuning>("Config/Spare")->speed, 4.0f) << "what the build did not take is read afresh";
}

TEST_F(SceneFilesTest, FilesThatCannotBeReadAheadAreReportedByTheBuildAlone) {
  // The closing brackets of the list and the document are absent, so this is malformed JSON.
  folder.Write("Scenes/Garbled", R"({"objects": [{"name": "Half"})");
  LogCapture log;
  resources.ReadSceneAhead("Garbled");
  resources.ReadSceneAhead("Absent");
  // Reading ahead stays silent on both malformed and absent files; the error appears when the
  // scene is really asked for, so it is not reported twice.
  EXPECT_TRUE(log.Lines().empty());

  world.LoadScene("Garbled");
  world.Step(1.0f / 60);
  EXPECT_TRUE(log.Contains("scene 'Garbled' is not built: Scenes/Garbled.json:"));
  world.LoadScene("Absent");
  world.Step(1.0f / 60);
  EXPECT_TRUE(log.Contains("Scenes/Absent.json: cannot open"));
}

}  // namespace
}  // namespace datatest
