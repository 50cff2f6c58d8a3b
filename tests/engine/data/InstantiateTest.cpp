/*
 * Clones object trees with Instantiate and checks which values are copied, which references are
 * redirected and which stay shared. A reference to something inside the cloned tree must lead to
 * the matching part of the clone, while references to outside objects and assets keep their
 * target. The second test sends a component with many field kinds through the same path and
 * compares the results as JSON.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "tests/engine/data/DataTestTypes.h"

namespace datatest {
namespace {

TEST(Instantiate, ReferencesInsideGoToTheCloneAndOutsideOnesStay) {
  RegisterTestComponents();
  World world;
  GameObject& outside = world.CreateGameObject("Outside");
  GameObject& root = world.CreateTemplate("Root");
  // Parenting the child to the root puts the blade inside the cloned tree, so references to it
  // have a counterpart in the clone.
  GameObject& child = world.CreateTemplate("Child", &root.GetTransform());
  auto& blade = child.AddComponent<Blade>();
  blade.damage = 3;
  blade.tip = &root.GetTransform();
  blade.tuning = Asset<Tuning>("Config/Tuning", std::make_shared<Tuning>());
  auto& holder = root.AddComponent<Holder>();
  holder.blade = &blade;
  holder.target = &outside;
  // The null entry checks that an empty reference keeps its place in the list.
  holder.blades = {&blade, nullptr};
  holder.SetEnabled(false);

  GameObject* clone = Instantiate(world, root, Vector3(5, 0, 0), Identity());
  ASSERT_NE(clone, nullptr);
  EXPECT_FALSE(clone->IsTemplate());
  auto* cloneHolder = clone->GetComponent<Holder>();
  auto* cloneBlade = clone->GetTransform().Find("Child")->GetGameObject().GetComponent<Blade>();
  EXPECT_EQ(cloneHolder->blade, cloneBlade);
  EXPECT_EQ(cloneHolder->blades[0], cloneBlade);
  EXPECT_FALSE(cloneHolder->blades[1]);
  EXPECT_EQ(cloneBlade->tip, &clone->GetTransform());
  EXPECT_EQ(cloneHolder->target, &outside);
  EXPECT_EQ(cloneBlade->tuning, blade.tuning);  // the same shared asset
  EXPECT_EQ(cloneBlade->damage, 3.0f);
  EXPECT_FALSE(cloneHolder->IsEnabled());
  // The holder sits on the root and the blade on the child, so seeing 3 at wake-up means the
  // reference had been redirected and the blade's damage copied before the holder woke. It woke
  // although it is disabled.
  EXPECT_EQ(cloneHolder->bladeDamageAtAwake, 3.0f);
  EXPECT_EQ(clone->GetTransform().GetPosition(), Vector3(5, 0, 0));

  // A clone of a clone still keeps to itself.
  GameObject* second = Instantiate(world, *clone);
  // The blade's parent must be the second clone's own root; a reference left pointing into the
  // first clone would give the first root instead.
  EXPECT_EQ(second->GetComponent<Holder>()->blade->GetGameObject().GetTransform().GetParent(), &second->GetTransform());
}

// Holds a field of every kind, one of them with a codec that knows only JSON.
class Kitchen final : public Component {
 public:
  Everything all;
  Label label;
  void Fields(FieldVisitor& v) override {
    v("all", all);
    v("label", label);
  }
};

TEST(Instantiate, EveryFieldKindReachesTheCloneAsItWas) {
  ComponentRegistry::Instance().Add<Kitchen>("TestKitchen");
  World world;
  GameObject& root = world.CreateTemplate("Root");
  auto& kitchen = root.AddComponent<Kitchen>();
  // This list fills Everything by position, so adding or reordering members there means changing
  // it here too.
  kitchen.all = {true,         -7,           0.1f,        "text",     {1, 2},   {1, 2, 3},
                 {1, 2, 3, 4}, Euler({10, 20, 30}), {0.1f, 0.2f, 0.3f, 0.4f}, Mood::Angry, {"inner", 2.5f},
                 {4, 5, 6},    {{"a", 1}, {"b", 2}}, Asset<Tuning>("Config/Tuning", std::make_shared<Tuning>())};
  kitchen.label.text = "label";

  GameObject* clone = Instantiate(world, root);
  ASSERT_NE(clone, nullptr);
  auto* copy = clone->GetComponent<Kitchen>();
  // Comparing the dumps covers the visited fields in one step, but an asset is written as its path
  // alone, so the shared value needs the separate check that follows.
  EXPECT_EQ(WriteRecord(kitchen.all).dump(), WriteRecord(copy->all).dump());
  EXPECT_EQ(copy->all.tuning, kitchen.all.tuning);  // the one shared value
  EXPECT_EQ("label", copy->label.text);
}

}  // namespace
}  // namespace datatest
