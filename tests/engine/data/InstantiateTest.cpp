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
  GameObject& child = world.CreateTemplate("Child", &root.GetTransform());
  auto& blade = child.AddComponent<Blade>();
  blade.damage = 3;
  blade.tip = &root.GetTransform();
  blade.tuning = Asset<Tuning>("Config/Tuning", std::make_shared<Tuning>());
  auto& holder = root.AddComponent<Holder>();
  holder.blade = &blade;
  holder.target = &outside;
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
  EXPECT_EQ(cloneHolder->bladeDamageAtAwake, 3.0f);
  EXPECT_EQ(clone->GetTransform().GetPosition(), Vector3(5, 0, 0));

  // A clone of a clone still keeps to itself.
  GameObject* second = Instantiate(world, *clone);
  EXPECT_EQ(second->GetComponent<Holder>()->blade->GetGameObject().GetTransform().GetParent(), &second->GetTransform());
}

}  // namespace
}  // namespace datatest
