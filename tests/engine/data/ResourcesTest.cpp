/*
 * Loads templates and asset records from a temporary folder and checks caching, cloning and error
 * reports. Good files are read once and then shared, with references resolved across files through
 * the same cache. Bad files must give an empty result and one logged error naming the file and
 * often the member, and must leave no half-built objects in the world. Further tests push file
 * size, nesting depth and object count past their limits, and load records that refer to each
 * other or are read through the resolver.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/DataLimits.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "tests/engine/data/AssetFolder.h"
#include "tests/engine/data/DataTestTypes.h"

namespace datatest {
namespace {

// Paths count from the root of the file, not from the object holding the field: the blade's tip
// names Weapon, its own parent, as a path from Hero. The holder is disabled and Weapon inactive so
// that the tests can check both states survive loading.
constexpr const char* kHero = R"({
  "name": "Hero",
  "transform": {"localPosition": {"x": 1, "y": 2, "z": 3}, "localRotation": {"euler": {"y": 90}},
                "localScale": {"x": 2, "y": 2, "z": 2}},
  "components": [{"type": "TestHolder", "enabled": false, "fields": {
    "target": {"path": "Weapon"},
    "blade": {"path": "Weapon/Blade", "component": "TestBlade"},
    "spawn": {"asset": "Templates/Shot"},
    "blades": [{"path": "Weapon/Blade", "component": "TestBlade"}, null]}}],
  "children": [{"name": "Weapon", "active": false, "children": [{"name": "Blade", "components": [
    {"type": "TestBlade", "fields": {"damage": 4, "tip": {"path": "Weapon", "component": "Transform"},
                                     "tuning": "Config/Tuning"}}]}]}]
})";

class ResourcesTest : public ::testing::Test {
 protected:
  ResourcesTest() {
    RegisterTestComponents();
    folder.Write("Templates/Hero", kHero);
    folder.Write("Templates/Shot", R"({"name": "Shot", "components": [{"type": "TestMarker", "fields": {"id": 9}}]})");
    // The tuning names the same Shot template as Hero does, so the tests can check that a record
    // and a template reach one shared object.
    folder.Write("Config/Tuning", R"({"speed": 2.5, "count": 3, "spawn": {"asset": "Templates/Shot"}})");
    folder.Write("Config/BadTuning", R"({"speed": "fast"})");
  }

  AssetFolder folder;
  World world;
  Resources& resources = world.AddSystem(std::make_unique<Resources>(world, folder.Root()));
};

TEST_F(ResourcesTest, LoadsATemplateOnceThatNeverRuns) {
  Ref<GameObject> hero = resources.Load("Templates/Hero");
  ASSERT_TRUE(hero);
  // The second call must hand back the cached template, not a second copy.
  EXPECT_EQ(resources.Load("Templates/Hero"), hero);
  EXPECT_TRUE(hero->IsTemplate());
  world.StepFrames(3);
  auto* holder = hero->GetComponent<Holder>();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->updates, 0);
  // The holder is disabled in the file, so this is stronger evidence than the update count: a
  // disabled holder in a clone does wake and records the blade's damage.
  EXPECT_EQ(holder->bladeDamageAtAwake, -1);  // never woke

  Transform& t = hero->GetTransform();
  EXPECT_EQ(t.GetLocalPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(t.GetLocalScale(), Vector3(2, 2, 2));
  // Needs a tolerance because the angle goes through the stored rotation and back, which rounds.
  EXPECT_NEAR(t.GetLocalEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_FALSE(holder->IsEnabled());
  EXPECT_FALSE(t.Find("Weapon")->GetGameObject().IsActiveSelf());
}

TEST_F(ResourcesTest, ClonesReferToTheirOwnPartsAndShareOutsideOnes) {
  Ref<GameObject> hero = resources.Load("Templates/Hero");
  ASSERT_TRUE(hero);
  Ref<GameObject> shot = resources.Load("Templates/Shot");
  Asset<Tuning> tuning = resources.LoadAsset<Tuning>("Config/Tuning");
  ASSERT_TRUE(tuning);
  EXPECT_EQ(tuning->speed, 2.5f);
  EXPECT_EQ(tuning->spawn, shot.Get());

  // Two clones of one template, so a part shared between them by mistake can be detected.
  GameObject* clones[] = {Instantiate(world, *hero), Instantiate(world, *hero)};
  for (GameObject* clone : clones) {
    ASSERT_NE(clone, nullptr);
    auto* holder = clone->GetComponent<Holder>();
    // Weapon is inactive, yet Transform's Find still reaches it; the world's own Find skips
    // inactive objects.
    Transform* weapon = clone->GetTransform().Find("Weapon");
    auto* blade = weapon->Find("Blade")->GetGameObject().GetComponent<Blade>();
    EXPECT_EQ(holder->target, &weapon->GetGameObject());
    EXPECT_EQ(holder->blade, blade);
    ASSERT_EQ(holder->blades.size(), 2u);
    EXPECT_EQ(holder->blades[0], blade);
    EXPECT_FALSE(holder->blades[1]);
    EXPECT_EQ(blade->tip, weapon);
    EXPECT_EQ(holder->spawn, shot.Get());     // another file's template stays itself
    EXPECT_EQ(blade->tuning.Get(), tuning.Get());  // one shared asset
    EXPECT_EQ(blade->tuning.GetPath(), "Config/Tuning");
    EXPECT_EQ(holder->bladeDamageAtAwake, 4.0f);  // woke once every field was in place
    EXPECT_FALSE(holder->IsEnabled());
  }
  // Catches both clones pointing at one blade, whatever the checks inside the loop made of it.
  EXPECT_NE(clones[0]->GetComponent<Holder>()->blade, clones[1]->GetComponent<Holder>()->blade);
}

TEST_F(ResourcesTest, BadFilesAreReportedWithFileAndMemberAndLeaveNothing) {
  // The template names itself in a field, so loading it asks for it again before the first load
  // has finished.
  folder.Write("Templates/Loop", R"({"components": [{"type": "TestHolder", "fields": {"spawn": {"asset": "Templates/Loop"}}}]})");
  std::string deep = R"({"name": "x"})";
  // Each pass wraps the text in one more object with a children list, giving objects 201 deep.
  // That is about 401 JSON levels, within the 512 the parser side allows, so it is the limit on
  // nested objects that must stop it.
  for (int i = 0; i < 200; ++i) deep = R"({"children": [)" + deep + "]}";
  folder.Write("Templates/Deep", deep);
  struct Case {
    std::string text;  // written to Templates/Case; empty: load `path` as it is
    std::string message;
    std::string path = "Templates/Case";
  };
  // When a file fails because of another file, the message chains them: first the member holding
  // the reference, then the inner file and its own error. The column is exact: in {"name": } nine
  // characters come before the closing brace, so the error is at column 10. A template that places
  // itself counts as a loop, just as a field reference does. The label case raises an exception of
  // the JSON library itself, which must still be logged with the file's name instead of escaping
  // from Load.
  const Case cases[] = {
      {"", "Templates/Missing.json: cannot open", "Templates/Missing"},
      {"", "'../secret' is not an asset path", "../secret"},
      {"", "'/etc/passwd' is not an asset path", "/etc/passwd"},
      {R"({"name": })", "Templates/Case.json: malformed JSON: parse error at line 1, column 10"},
      {R"([{"name": "a"}])", "Templates/Case.json: expected an object at the top of the file"},
      {R"({"name": 3})", "Templates/Case.json: member 'name': expected a string, found a number"},
      {R"({"children": {"name": "a"}})", "member 'children': expected an array, found an object"},
      {R"({"children": [{"name": "a", "components": [{"type": "Nope"}]}]})",
       "Templates/Case.json: member 'children[0].components[0].type': unknown component type 'Nope'"},
      {R"({"components": [{"fields": {}}]})", "member 'components[0].type': missing"},
      {R"({"components": [{"type": "Transform"}]})", "member 'components[0].type': the transform is given as"},
      {R"({"components": [{"type": "TestMarker", "enabled": true}]})",
       "member 'components[0].enabled': a 'TestMarker' has no enabled flag"},
      {R"({"components": [{"type": "TestBlade", "fields": {"damage": "high"}}]})",
       "Templates/Case.json: member 'components[0].fields.damage': expected a number, found a string"},
      {R"({"transform": {"localScale": {"x": true}}})", "member 'transform.localScale.x': expected a number"},
      {R"({"components": [{"type": "TestHolder", "fields": {"target": {"path": "Nowhere"}}}]})",
       "member 'components[0].fields.target': no object at path 'Nowhere'"},
      {R"({"components": [{"type": "TestHolder", "fields": {"blade": {"path": ""}}}]})",
       "member 'components[0].fields.blade': the referenced object has the wrong type"},
      {R"({"components": [{"type": "TestHolder", "fields": {"blade": {"path": "", "component": "TestBlade"}}}]})",
       "member 'components[0].fields.blade': the object at path '' has no component 'TestBlade'"},
      {R"({"components": [{"type": "TestHolder", "fields": {"target": "Weapon"}}]})",
       "member 'components[0].fields.target': expected a reference such as"},
      {R"({"components": [{"type": "TestHolder", "fields": {"blades": [null, {"asset": "../x"}]}}]})",
       "member 'components[0].fields.blades[1]': '../x' is not an asset path"},
      {R"({"components": [{"type": "TestHolder", "fields": {"spawn": {"asset": "Templates/Gone"}}}]})",
       "member 'components[0].fields.spawn': Templates/Gone.json: cannot open"},
      {R"({"components": [{"type": "TestBlade", "fields": {"tuning": "Config/Missing"}}]})",
       "member 'components[0].fields.tuning': Config/Missing.json: cannot open"},
      {R"({"components": [{"type": "TestBlade", "fields": {"tuning": "Config/BadTuning"}}]})",
       "member 'components[0].fields.tuning': Config/BadTuning.json: member 'speed': expected a number"},
      {R"({"children": [{"template": "Templates/Shot", "children": []}]})",
       "member 'children[0].children': a template entry takes only name, active and transform"},
      {R"({"children": [{"template": "Templates/Gone"}]})", "member 'children[0].template': Templates/Gone.json: cannot open"},
      {R"({"children": [{"template": "Templates/Case"}]})", "member 'children[0].template': Templates/Case.json: refers back"},
      {R"({"components": [{"type": "TestMarker", "fields": {"label": 3}}]})", "Templates/Case.json: [json.exception.type_error"},
      {"", "Templates/Loop.json: refers back to itself through Templates/Loop -> Templates/Loop", "Templates/Loop"},
      {"", "Templates/Deep.json: member 'children[0]", "Templates/Deep"},
  };
  for (const Case& c : cases) {
    // Cases reuse one path, which works because a failed load is not cached: the next Load reads
    // the new text.
    if (!c.text.empty()) folder.Write("Templates/Case", c.text);
    // Taken before the load, so that objects built before the error and not removed again are
    // noticed.
    size_t objects = world.GetObjectCount();
    LogCapture log;
    EXPECT_FALSE(resources.Load(c.path)) << c.path << " " << c.text;
    // A failure deep in a chain of files must still give one line, not one per file. The assertion
    // also stops the test before the lines below index an empty log.
    ASSERT_EQ(log.Lines().size(), 1u) << c.text;
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find(c.message), std::string::npos) << c.text << "\ngave: " << log.Lines()[0].text;
    EXPECT_EQ(world.GetObjectCount(), objects) << c.text;
  }
}

// Hostile sizes end as bad files do, with the file and the member named, and quickly.
TEST_F(ResourcesTest, FilesOverALimitAreRefusedNamingFileAndMember) {
  // Builds deep text without recursion: open "[", close "]", an empty inner and times 2 give
  // "[[]]".
  auto nested = [](const std::string& open, const std::string& inner, const std::string& close, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += open;
    text += inner;
    for (int i = 0; i < times; ++i) text += close;
    return text;
  };
  std::string manyChildren;
  // Counting up to and including the limit makes 10001 children. The root is object 1 and
  // children[0] object 2, so children[9999] is object 10001, the first one too many, which is why
  // the message names it.
  for (size_t i = 0; i <= DataLimits::kMaxObjectsPerFile; ++i) manyChildren += i ? ",{}" : "{}";
  std::string manyPlaced;
  // Pair makes two objects, so half the limit, 5000 entries, gives 10000 and the root makes 10001.
  // Counting entries alone would find 5001 and let the file through.
  for (size_t i = 0; i < DataLimits::kMaxObjectsPerFile / 2; ++i) {
    manyPlaced += std::string(i ? "," : "") + R"({"template": "Templates/Pair"})";
  }
  folder.Write("Templates/Pair", R"({"children": [{}]})");
  struct Case {
    const char* name;
    std::string text;
    std::string message;
  };
  // The two texts nested 100,000 deep must be turned away by the general nesting limit, one
  // through objects and one inside a plain field, with the path in the message cut short. The
  // 200-level text passes that limit and meets the one for objects. The last name alone has as
  // many characters as the file may have bytes, so the 12 characters around it push the file over.
  const Case cases[] = {
      {"children nested 100,000 deep", nested(R"({"children": [)", "{}", "]}", 100000),
       "Templates/Case.json: member 'children[0].children[0].children[0]...': nests deeper than 512 levels"},
      {"a field nested 100,000 deep",
       R"({"components": [{"type": "TestMarker", "fields": {"id": )" + nested("[", "", "]", 100000) + "}}]}",
       "member 'components[0].fields.id[0][0]...': nests deeper than 512 levels"},
      {"children nested deeper than objects may", nested(R"({"children": [)", "{}", "]}", 200),
       "member 'children[0]"},
      {"too many objects", R"({"children": [)" + manyChildren + "]}",
       "member 'children[9999]': the file makes more than 10000 objects"},
      {"too many objects through placed templates", R"({"children": [)" + manyPlaced + "]}",
       "the file makes more than 10000 objects"},
      {"too large", R"({"name": ")" + std::string(DataLimits::kMaxFileBytes, 'x') + R"("})",
       "Templates/Case.json: larger than 4194304 bytes"},
  };
  for (const Case& c : cases) {
    // Names the case in a failure without printing its text, which may run to megabytes.
    SCOPED_TRACE(c.name);
    folder.Write("Templates/Case", c.text);
    size_t objects = world.GetObjectCount();
    LogCapture log;
    EXPECT_FALSE(resources.Load("Templates/Case"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find(c.message), std::string::npos) << log.Lines()[0].text.substr(0, 300);
    // The two objects allowed for are the root and the child of Pair.
    EXPECT_LE(world.GetObjectCount(), objects + 2);  // Templates/Pair may stay cached
  }
  Everything record;
  // The nesting limit also holds for text read directly, without Resources. Everything has no
  // member id, and unknown members are otherwise ignored, so the depth is checked even where
  // nobody reads the value.
  EXPECT_THROW(FromJsonText(R"({"id": )" + nested("[", "", "]", 100000) + "}", record), DataError);
}

TEST_F(ResourcesTest, AssetRecordsAreSharedAndBadOnesAreAbsent) {
  Asset<Tuning> first = resources.LoadAsset<Tuning>("Config/Tuning");
  EXPECT_EQ(resources.LoadAsset<Tuning>("Config/Tuning").Get(), first.Get());
  // The record can be changed through a reference, and the change reaches later loads because the
  // cache returns the same object, not a fresh read of the file.
  first->count = 8;  // one value behind every reference
  EXPECT_EQ(resources.LoadAsset<Tuning>("Config/Tuning")->count, 8);

  // Loading A reads B for its fallback, and B asks for A while A is still unfinished. The error
  // then passes back through both files, which is why the message names fallback twice.
  folder.Write("Config/A", R"({"fallback": "Config/B"})");
  folder.Write("Config/B", R"({"fallback": "Config/A"})");
  struct Case {
    const char* path;
    const char* message;
  };
  const Case cases[] = {
      {"Config/BadTuning", "Config/BadTuning.json: member 'speed': expected a number, found a string"},
      {"Config/Nothing", "Config/Nothing.json: cannot open"},
      {"Config/A", "member 'fallback': Config/B.json: member 'fallback': Config/A.json: refers back to itself"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_FALSE(resources.LoadAsset<Tuning>(c.path));
    // The test on an empty log keeps the failure text from reading a first line that is not there.
    EXPECT_TRUE(log.Contains(c.message)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
  }
}

TEST_F(ResourcesTest, SavedRecordsLoadTheirAssetsThroughTheResolver) {
  Everything saved;
  // The resolver turns the path into a loaded value; without one, reading keeps the path and the
  // asset stays empty.
  FromJsonText(R"({"tuning": "Config/Tuning"})", saved, &resources.GetResolver());
  EXPECT_EQ(saved.tuning.Get(), resources.LoadAsset<Tuning>("Config/Tuning").Get());
  // The loaded asset is written back as its path, so saved text does not take in the contents of
  // the record.
  EXPECT_EQ(ToJsonText(saved).find(R"("tuning":"Config/Tuning")") != std::string::npos, true);
}

}  // namespace
}  // namespace datatest
