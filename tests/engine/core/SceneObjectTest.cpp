/*
 * Checks game objects, their transforms and their components as one hierarchy inside a world.
 * Activity, world pose and lifetime pass from parent to child, so the tests change an ancestor and
 * then ask the descendant. Destroy and LoadScene take effect only when a step reaches the end of
 * its frame, while SetActive, SetParent and DestroyImmediate show their result at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "support/VectorExpect.h"

namespace engine {
namespace {

// An empty component, there only to be found, switched and destroyed.
struct Marker : Behaviour {};

TEST(SceneObject, DestroyTakesEffectAtTheEndOfTheFrameAndRefsTestAbsent) {
  World world;
  GameObject& parent = world.CreateGameObject("parent");
  GameObject& child = world.CreateGameObject("child", &parent.GetTransform());
  Ref<GameObject> parentRef(&parent);
  Ref<Marker> markerRef(&child.AddComponent<Marker>());
  struct Killer : Behaviour {
    Ref<GameObject> target;
    bool seenAlive = false;
    void Update() override {
      GetWorld().Destroy(*target);
      // Read after the Destroy call in the same Update, so it shows that the reference still holds
      // until the frame ends. The world is stepped only once, because a second Update would follow
      // an empty target.
      seenAlive = static_cast<bool>(target);
    }
  };
  auto& killer = world.CreateGameObject("killer").AddComponent<Killer>();
  killer.target = parentRef;
  world.Step(1 / 60.0f);
  EXPECT_TRUE(killer.seenAlive);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(markerRef) << "children go with their parent";
  // Only the killer is left as a root.
  EXPECT_EQ(world.GetRoots().size(), 1u);
}

TEST(SceneObject, ActiveInHierarchyFollowsAncestors) {
  World world;
  GameObject& a = world.CreateGameObject("a");
  GameObject& b = world.CreateGameObject("b", &a.GetTransform());
  GameObject& c = world.CreateGameObject("c", &b.GetTransform());
  b.SetActive(false);
  EXPECT_TRUE(a.IsActiveInHierarchy());
  EXPECT_FALSE(c.IsActiveInHierarchy());
  EXPECT_TRUE(c.IsActiveSelf());
  // Moves c out from under the inactive b to the active a; c's own flag was never off, so it
  // becomes active without a SetActive call.
  c.GetTransform().SetParent(&a.GetTransform());
  EXPECT_TRUE(c.IsActiveInHierarchy());
}

TEST(SceneObject, ActiveAndEnabledAnswersForTheFlagAndTheAncestorsAlsoInsideCallbacks) {
  // Notes what a later sibling answers while this one is told: the sibling has not been told yet.
  struct Watcher : Behaviour {
    Behaviour* sibling = nullptr;
    std::vector<bool> heard;
    // Before sibling is set this notes false, which is the case for the OnEnable that comes with
    // AddComponent.
    void OnEnable() override { heard.push_back(sibling && sibling->IsActiveAndEnabled()); }
    void OnDisable() override { heard.push_back(sibling && sibling->IsActiveAndEnabled()); }
  };
  World world;
  GameObject& parent = world.CreateGameObject("parent");
  GameObject& child = world.CreateGameObject("child", &parent.GetTransform());
  auto& watcher = child.AddComponent<Watcher>();
  auto& marker = child.AddComponent<Marker>();
  watcher.sibling = &marker;
  EXPECT_TRUE(marker.IsActiveAndEnabled());
  parent.SetActive(false);
  EXPECT_FALSE(marker.IsActiveAndEnabled());
  parent.SetActive(true);
  EXPECT_TRUE(marker.IsActiveAndEnabled());
  // Turns off the marker's own flag while its ancestors stay active, the other way to get a false
  // answer.
  marker.SetEnabled(false);
  EXPECT_FALSE(marker.IsActiveAndEnabled());
  parent.SetActive(false);
  // Sets only the flag; the answer stays false until the object leaves its inactive parent.
  marker.SetEnabled(true);
  EXPECT_FALSE(marker.IsActiveAndEnabled()) << "enabled under an inactive parent";
  child.GetTransform().SetParent(nullptr);
  EXPECT_TRUE(marker.IsActiveAndEnabled()) << "moved out from under it";
  // In order: added with no sibling yet, parent off, parent on, parent off with the marker
  // disabled, and moved to the root. The second is already false and the third already true
  // although the sibling's own callback comes later, so the answer follows the hierarchy and not
  // the callbacks delivered so far.
  EXPECT_EQ(watcher.heard, (std::vector<bool>{false, false, true, false, true}));

  GameObject& off = world.CreateGameObject("off");
  off.SetActive(false);
  EXPECT_FALSE(off.AddComponent<Marker>().IsActiveAndEnabled());
  // A template's components answer false too, with no SetActive(false) needed.
  EXPECT_FALSE(world.CreateTemplate("tmpl").AddComponent<Marker>().IsActiveAndEnabled());
}

TEST(SceneObject, ParentingKeepsTheWorldPoseOrTheLocalOne) {
  World world;
  GameObject& parent = world.CreateGameObject("parent");
  parent.GetTransform().SetPosition({10, 0, 0});
  parent.GetTransform().SetRotation(Euler({0, 90, 0}));
  parent.GetTransform().SetLocalScale({2, 2, 2});

  GameObject& kept = world.CreateGameObject("kept");
  kept.GetTransform().SetPosition({0, 0, 5});
  // With true the world pose is kept and the local one is worked out anew: under a parent scaled
  // by 2 the local scale must become 0.5 for the world scale to stay 1.
  kept.GetTransform().SetParent(&parent.GetTransform(), true);
  ExpectNear(kept.GetTransform().GetPosition(), {0, 0, 5});
  ExpectNear(kept.GetTransform().GetLossyScale(), {1, 1, 1});

  GameObject& local = world.CreateGameObject("local");
  local.GetTransform().SetLocalPosition({0, 0, 1});
  // With false the local values stay as they are and the object jumps to where the parent puts
  // them.
  local.GetTransform().SetParent(&parent.GetTransform(), false);
  ExpectNear(local.GetTransform().GetPosition(), {12, 0, 0});  // +z turned onto +x, scaled by 2
  ExpectNear(local.GetTransform().GetForward(), {1, 0, 0});
  // The quarter turn about y that takes +z onto +x takes +x onto -z.
  ExpectNear(local.GetTransform().GetRight(), {0, 0, -1});
}

TEST(SceneObject, WorldPoseFollowsParentChanges) {
  World world;
  GameObject& parent = world.CreateGameObject("parent");
  GameObject& child = world.CreateGameObject("child", &parent.GetTransform());
  child.GetTransform().SetLocalPosition({1, 0, 0});
  // Read once before the parent moves, so a world pose remembered from this read and not refreshed
  // would fail the next check.
  ExpectNear(child.GetTransform().GetPosition(), {1, 0, 0});
  parent.GetTransform().SetPosition({0, 3, 0});
  ExpectNear(child.GetTransform().GetPosition(), {1, 3, 0});
  child.GetTransform().SetPosition({5, 5, 5});
  // The parent stands at y = 3, so world y = 5 is local y = 2.
  ExpectNear(child.GetTransform().GetLocalPosition(), {5, 2, 5});
}

TEST(SceneObject, ManyChildrenKeepTheirOrderAndFollowTheirParent) {
  World world;
  GameObject& parent = world.CreateGameObject("parent");
  std::vector<Transform*> children;
  for (int i = 0; i < 7; ++i) {
    children.push_back(&world.CreateGameObject(std::to_string(i), &parent.GetTransform()).GetTransform());
    children.back()->SetLocalPosition({static_cast<float>(i), 0, 0});
  }
  auto names = [&] {
    std::string order;
    for (Transform* child : parent.GetTransform().GetChildren()) order += child->GetGameObject().GetName();
    return order;
  };
  EXPECT_EQ(names(), "0123456");
  // Gives 5012346; the next call asks for an index past the end and puts 1 last, giving 5023461.
  children[5]->SetSiblingIndex(0);
  children[1]->SetSiblingIndex(99);
  EXPECT_EQ(names(), "5023461");
  EXPECT_EQ(children[6]->GetSiblingIndex(), 5);
  children[0]->SetParent(nullptr);
  // Takes effect without a step. The pointer in children[3] must not be used after this, so the
  // loop below names only the children that remain.
  world.DestroyImmediate(children[3]->GetGameObject());
  EXPECT_EQ(names(), "52461");
  EXPECT_EQ(parent.GetTransform().GetChild(4), children[1]);
  // An index past the last child gives null.
  EXPECT_EQ(parent.GetTransform().GetChild(5), nullptr);

  parent.GetTransform().SetPosition({0, 10, 0});
  for (int i : {5, 2, 4, 6, 1}) ExpectNear(children[static_cast<size_t>(i)]->GetPosition(), {static_cast<float>(i), 10, 0});
  // Was detached before the parent moved, so it stays at the origin.
  ExpectNear(children[0]->GetPosition(), {0, 0, 0});
}

TEST(SceneObject, ComponentQueriesAndHierarchyOrder) {
  World world;
  GameObject& root = world.CreateGameObject("root");
  GameObject& a = world.CreateGameObject("a", &root.GetTransform());
  GameObject& a1 = world.CreateGameObject("a1", &a.GetTransform());
  GameObject& b = world.CreateGameObject("b", &root.GetTransform());
  Marker& onB = b.AddComponent<Marker>();
  Marker& onA1 = a1.AddComponent<Marker>();
  // The marker on b was added first, yet the one on a1 comes first: the result follows the tree
  // depth first, not the order of creation.
  EXPECT_EQ(root.GetComponentsInChildren<Marker>(), (std::vector<Marker*>{&onA1, &onB}));
  a.SetActive(false);
  EXPECT_EQ(root.GetComponentsInChildren<Marker>(), (std::vector<Marker*>{&onB}));
  EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 2u);
  // The search begins at the object itself, and true is needed because a1 is inactive through a.
  EXPECT_EQ(a1.GetComponentInParent<Marker>(true), &onA1);
  // A path lookup from a transform still reaches children under the inactive a, unlike the lookup
  // by name in the world below.
  EXPECT_EQ(root.GetTransform().Find("a/a1"), &a1.GetTransform());
  EXPECT_EQ(root.GetTransform().Find("a/missing"), nullptr);
  EXPECT_EQ(world.Find("b"), &b);
  EXPECT_EQ(world.Find("a1"), nullptr) << "inactive objects are not found";
}

TEST(SceneObject, SceneLoadDestroysAllButSurvivorsAndKeepsGameTime) {
  World world;
  int builds = 0;
  world.SetSceneBuilder([&](World& w, const std::string& name) {
    ++builds;
    w.CreateGameObject("built " + name);
  });
  // Held through a Ref so that it can still be tested after the object is gone; a plain reference
  // would dangle.
  Ref<GameObject> leaving(&world.CreateGameObject("leaving"));
  GameObject& staying = world.CreateGameObject("staying");
  // Must be called before the load, or this object would go with the others.
  world.DontDestroyOnLoad(staying);
  world.StepFrames(10);
  double before = world.GetTime().time;
  world.LoadScene("Game");
  EXPECT_TRUE(leaving) << "the load waits for the end of the frame";
  world.Step(1 / 60.0f);
  EXPECT_FALSE(leaving);
  EXPECT_EQ(builds, 1);
  EXPECT_NE(world.Find("staying"), nullptr);
  EXPECT_NE(world.Find("built Game"), nullptr);
  // A clock set back to zero by the load would hold at most one frame here, less than the ten
  // counted before.
  EXPECT_GT(world.GetTime().time, before);
}

TEST(SceneObject, TemplatesNeverRun) {
  World world;
  struct Counter : Behaviour {
    // Despite its name it counts Update calls.
    int* awakes = nullptr;
    void Update() override { ++*awakes; }
  };
  GameObject& tmpl = world.CreateTemplate("tmpl");
  int updates = 0;
  tmpl.AddComponent<Counter>().awakes = &updates;
  world.StepFrames(3);
  // Three frames pass without one Update, although the component itself was never disabled.
  EXPECT_EQ(updates, 0);
  EXPECT_FALSE(tmpl.IsActiveInHierarchy());
}

}  // namespace
}  // namespace engine
