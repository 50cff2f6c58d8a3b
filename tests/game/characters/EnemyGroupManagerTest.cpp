/*
 * Turns marker objects into lists of enemies, or into preview spheres in their place. A marker's
 * position and scale set the grid, its skin templates dress the enemies, and the new enemies go
 * under a separate content transform. The tests cover a full block, a single marker, a marker
 * lacking skins and the preview, reading names, positions and parents from the result.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/characters/EnemyGroupManager.h"
#include "game/presentation/GizmosSphere.h"
#include "game/support/CharacterBuilders.h"
#include "game/support/GameplayWorld.h"

using engine::Vector3;

namespace {

TEST(EnemyGroupManagerTest, RotatedBlockMakesAnAxisAlignedGridOfNamedEnemiesWithSkins) {
  GameplayWorld w;
  auto enemy = builders::MakeEnemy(w.world, true);
  auto skin = builders::MakeSkin(w.world, true, 2.0f, 1.0f);
  auto& content = w.world.CreateGameObject("Enemies").GetTransform();
  auto& marker = w.world.CreateGameObject("Block");
  marker.GetTransform().SetPosition({10, 2, 0});
  marker.GetTransform().SetLocalScale({3, 1, 3});
  // The turn must not reach the result: the grid stays along the world axes and the enemies keep
  // the identity rotation.
  marker.GetTransform().SetEulerAngles({0, 30, 0});
  auto& group = marker.AddComponent<EnemyGroupManager>();
  group.enemySkinsPrefabs = {skin.manager};
  auto list = group.CreateList(content, *enemy.manager);
  ASSERT_EQ(list.size(), 16u);
  EXPECT_EQ(list[0]->GetGameObject().GetName(), "Enemy 0_0");
  // Rows advance first, so index 1 is column 0, row 1, and index 15 is 3 * 4 + 3.
  EXPECT_EQ(list[1]->GetGameObject().GetName(), "Enemy 0_1");
  EXPECT_EQ(list[15]->GetGameObject().GetName(), "Enemy 3_3");
  // The block is 3 wide around (10, 2, 0), so the outer enemies stand 1.5 from its centre: x from
  // 8.5 to 11.5, z from -1.5 to 1.5.
  EXPECT_EQ(list[0]->GetTransform().GetPosition(), Vector3(8.5f, 2, -1.5f));
  EXPECT_EQ(list[15]->GetTransform().GetPosition(), Vector3(11.5f, 2, 1.5f));
  EXPECT_EQ(list[15]->GetTransform().GetRotation(), engine::Identity());
  EXPECT_EQ(list[15]->GetTransform().GetParent(), &content);
  // The 2.0 was given to the skin template, so an enemy's damage comes from its skin.
  EXPECT_FLOAT_EQ(list[15]->GetDamage(), 2.0f);
}

TEST(EnemyGroupManagerTest, SingleMarkerAndMarkerWithoutSkins) {
  engine::LogCapture log;
  GameplayWorld w;
  auto enemy = builders::MakeEnemy(w.world, true);
  auto& content = w.world.CreateGameObject("Enemies").GetTransform();
  auto& marker = w.world.CreateGameObject("One");
  marker.GetTransform().SetPosition({1, 0, 2});
  auto& group = marker.AddComponent<EnemyGroupManager>();
  group.isSingel = true;
  // Without skin templates no enemies are made and the log says so. The same marker works once it
  // has templates, as the second call shows.
  EXPECT_TRUE(group.CreateList(content, *enemy.manager).empty());
  EXPECT_TRUE(log.Contains("has no skin templates"));
  group.enemySkinsPrefabs = {builders::MakeSkin(w.world, true, 1.0f, 1.0f).manager};
  auto list = group.CreateList(content, *enemy.manager);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->GetGameObject().GetName(), "Enemy 0_0");
  EXPECT_EQ(list[0]->GetTransform().GetPosition(), Vector3(1, 0, 2));
}

TEST(EnemyGroupManagerTest, PreviewShowsYellowSpheresWhereEnemiesWouldStand) {
  GameplayWorld w;
  auto& marker = w.world.CreateGameObject("Block");
  // Room for two columns at x = -0.75 and 0.75, and for one row on the centre line.
  marker.GetTransform().SetLocalScale({1.5f, 1, 0.8f});
  auto& group = marker.AddComponent<EnemyGroupManager>();
  group.UpdateList();
  group.UpdateList();  // replaces the previous preview
  // Children are counted after a frame has run; one child then shows that the second call replaced
  // the first preview instead of adding to it.
  w.world.Step(GameplayWorld::kFrame);
  ASSERT_EQ(marker.GetTransform().GetChildCount(), 1);
  engine::Transform* preview = marker.GetTransform().Find("Content");
  ASSERT_NE(preview, nullptr);
  ASSERT_EQ(preview->GetChildCount(), 2);
  // Preview names use an underscore after "Enemy", where spawned enemies have a space.
  engine::Transform* second = preview->Find("Enemy_1_0");
  ASSERT_NE(second, nullptr);
  EXPECT_NEAR(second->GetPosition().x, 0.75f, 1e-5f);
  // The marker is scaled by 1.5 along x, yet the sphere's world size is 0.5, so the preview does
  // not inherit the marker's stretch.
  EXPECT_NEAR(second->GetLossyScale().x, 0.5f, 1e-5f);
  auto* sphere = second->GetGameObject().GetComponent<VelkGames::GizmosSphere>();
  ASSERT_NE(sphere, nullptr);
  EXPECT_FLOAT_EQ(sphere->color.g, 235.0f / 255.0f);
}

}  // namespace
