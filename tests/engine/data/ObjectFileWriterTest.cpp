/*
 * Writes object trees and scenes to JSON and reads them back, to show that the writer and the
 * reader agree on one form. The main concern is references: they are stored as paths from the
 * file's top, with a number where names repeat and with an asset name where the target lies in
 * another file. A reference that cannot be expressed is written as null and logged, and a
 * component type without a registered name stops the writing.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/JsonFile.h"
#include "engine/data/ObjectFileReader.h"
#include "engine/data/ObjectFileWriter.h"
#include "engine/data/Resources.h"
#include "tests/engine/data/AssetFolder.h"
#include "tests/engine/data/DataTestTypes.h"

namespace datatest {
namespace {

class ObjectFileWriterTest : public ::testing::Test {
 protected:
  ObjectFileWriterTest() {
    RegisterTestComponents();
    // Trail gives other files something to point at inside this template, beyond its root.
    folder.Write("Templates/Shot", R"({"name": "Shot", "children": [{"name": "Trail"}]})");
    folder.Write("Config/Tuning", R"({"speed": 3})");
  }

  // Members are built in this order and destroyed in reverse: the folder must exist before Root is
  // called, and it outlives the world whose system reads from it.
  AssetFolder folder;
  World world;
  Resources& resources = world.AddSystem(std::make_unique<Resources>(world, folder.Root()));
};

TEST_F(ObjectFileWriterTest, WritesTheFormItReads) {
  // Arm has two children named Blade, so the path needs #1 to mean the second one, counting from
  // zero. That object carries two TestBlade components, and index 1 selects the second of them,
  // the one with damage 2.
  folder.Write("Templates/Hero", R"({
    "name": "Hero",
    "transform": {"localPosition": {"x": 0.1, "y": 0, "z": 0}},
    "components": [{"type": "TestHolder", "enabled": false, "fields": {
      "target": {"path": "Arm"},
      "blade": {"path": "Arm/#1", "component": "TestBlade", "index": 1},
      "spawn": {"asset": "Templates/Shot", "path": "Trail"}}}],
    "children": [{"name": "Arm", "active": false, "children": [
      {"name": "Blade"},
      {"name": "Blade", "components": [{"type": "TestBlade"},
                                       {"type": "TestBlade", "fields": {"damage": 2, "tuning": "Config/Tuning",
                                                                        "tip": {"path": "", "component": "Transform"}}}]}]}]
  })");
  Ref<GameObject> hero = resources.Load("Templates/Hero");
  ASSERT_TRUE(hero);
  Json written = WriteObjectFile(*hero, &resources);

  // The source file gave no blades, yet the writer puts out the empty list: fields are written
  // even when the file that was read left them out.
  Json expectedHolder = Json::parse(R"({"type": "TestHolder", "enabled": false, "fields": {
      "target": {"path": "Arm"},
      "blade": {"path": "Arm/#1", "component": "TestBlade", "index": 1},
      "spawn": {"asset": "Templates/Shot", "path": "Trail"},
      "blades": []}})");
  EXPECT_EQ(written["components"][0], expectedHolder);
  // Comparing the dump fixes the member order and number format as well as the values. The
  // rotation and scale missing from the source appear with their defaults.
  EXPECT_EQ(written["transform"].dump(), R"({"localPosition":{"x":0.1,"y":0.0,"z":0.0},)"
                                          R"("localRotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},)"
                                          R"("localScale":{"x":1.0,"y":1.0,"z":1.0}})");
  const Json& blade = written["children"][0]["children"][1]["components"][1]["fields"];
  EXPECT_EQ(blade["tuning"], "Config/Tuning");
  // An empty path stands for the root itself, here the transform of Hero.
  EXPECT_EQ(blade["tip"], Json::parse(R"({"path": "", "component": "Transform"})"));
  EXPECT_EQ(written["children"][0]["active"], false);

  // Read back, the written file describes the same tree.
  GameObject& again = ObjectFileReader(world, &resources, "again.json").ReadTemplate(written);
  EXPECT_EQ(WriteObjectFile(again, &resources), written);
  // The damage of 2 proves that both the #1 and the index were followed; the other blade component
  // was given no damage.
  EXPECT_EQ(again.GetComponent<Holder>()->blade->damage, 2.0f);
}

TEST_F(ObjectFileWriterTest, WritesALiveSceneAndLeavesForeignReferencesEmpty) {
  GameObject& outsider = world.CreateGameObject("Outsider");
  GameObject& a = world.CreateGameObject("Same");
  // Two roots share a name, so a path by name alone could not tell them apart.
  GameObject& b = world.CreateGameObject("Same");
  world.CreateGameObject("Hand", &b.GetTransform());
  auto& holder = a.AddComponent<Holder>();
  holder.target = &b.GetTransform().GetChild(0)->GetGameObject();
  holder.spawn = &outsider;
  holder.blade = &b.AddComponent<Blade>();

  LogCapture log;
  // The position in this list gives the number in a path: b is second, so its child Hand is
  // written as #1/Hand. For the first component of a type the index is left out. The outsider is
  // not in the list, so the reference to it has no path.
  Json scene = WriteSceneFile({&a, &b}, &resources);
  const Json& fields = scene["objects"][0]["components"][0]["fields"];
  EXPECT_EQ(fields["target"], Json::parse(R"({"path": "#1/Hand"})"));
  EXPECT_EQ(fields["blade"], Json::parse(R"({"path": "#1", "component": "TestBlade"})"));
  EXPECT_TRUE(fields["spawn"].is_null());
  EXPECT_TRUE(log.Contains("a reference to 'Outsider' outside the file"));

  // Saved under the name BuildScene looks up, so the scene goes through the full loading path.
  WriteJsonFile(folder.Root() / "Scenes" / "Written.json", scene);
  std::vector<GameObject*> roots = resources.BuildScene("Written");
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0]->GetComponent<Holder>()->target->GetName(), "Hand");
  EXPECT_EQ(roots[0]->GetComponent<Holder>()->blade, roots[1]->GetComponent<Blade>());
}

TEST_F(ObjectFileWriterTest, AnUnregisteredComponentIsAnError) {
  // Never registered, so the writer has no type name to put in the file.
  class Unlisted : public Component {};
  GameObject& object = world.CreateGameObject("Odd");
  object.AddComponent<Unlisted>();
  EXPECT_THROW(WriteObjectFile(object), DataError);
}

}  // namespace
}  // namespace datatest
