/*
 * Checks small scene components by building a world, stepping it or building a frame, and reading
 * back renderer, camera or draw-list state. The shadow and depth components act on the first step,
 * so their tests step the world before looking for the change. The gizmos are judged from
 * FrameBuilder output alone, and retargeting works straight from a call without a step.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/presentation/DepthTexture.h"
#include "game/presentation/GizmosCube.h"
#include "game/presentation/GizmosSphere.h"
#include "game/presentation/GizmosWireSphere.h"
#include "game/presentation/ReceiveShadowOff.h"
#include "game/presentation/RetargetSkeleton.h"
#include "game/presentation/ShadowCastingOff.h"

namespace {

TEST(SceneHelpers, ShadowSwitchesReachTheRenderersPresentAtTheFirstFrameOnly) {
  engine::World world;
  engine::GameObject& root = world.CreateGameObject("Root");
  auto& own = root.AddComponent<engine::MeshRenderer>();
  engine::GameObject& child = world.CreateGameObject("Child", &root.GetTransform());
  auto& below = child.AddComponent<engine::SkinnedMeshRenderer>();
  // Inactive before the first step, so its renderer is reached only if the search takes in
  // inactive objects.
  child.SetActive(false);
  root.AddComponent<VelkGames::Optimization::ReceiveShadowOff>();
  root.AddComponent<VelkGames::Optimization::ShadowCastingOff>();
  world.Step(1.0f / 60.0f);
  // Added after the first step, so it keeps the defaults; the second step gives the components
  // another chance to touch it.
  auto& later = world.CreateGameObject("Later", &root.GetTransform()).AddComponent<engine::MeshRenderer>();
  world.Step(1.0f / 60.0f);
  for (engine::Renderer* renderer : {static_cast<engine::Renderer*>(&own), static_cast<engine::Renderer*>(&below)}) {
    EXPECT_FALSE(renderer->receiveShadows);
    EXPECT_EQ(renderer->shadowCastingMode, engine::ShadowCastingMode::Off);
  }
  EXPECT_TRUE(later.receiveShadows);
  EXPECT_EQ(later.shadowCastingMode, engine::ShadowCastingMode::On);
}

// Markers draw only into frames that ask for debug shapes, each at its object's world position.
TEST(SceneHelpers, GizmosDrawTheirShapesOnlyWhenTheFrameAsksForThem) {
  engine::World world;
  world.CreateGameObject(std::string(engine::Camera::kMainName)).AddComponent<engine::Camera>();
  engine::GameObject& parent = world.CreateGameObject("Parent");
  parent.GetTransform().SetLocalScale(engine::Vector3(2.0f));
  engine::GameObject& solid = world.CreateGameObject("Solid", &parent.GetTransform());
  // SetPosition is in world space, so the parent's scale of 2 does not push this out to x = 8.
  solid.GetTransform().SetPosition({4, 0, 0});
  solid.GetTransform().SetLocalScale(engine::Vector3(1.5f));  // 3 in the world: radius 1.5
  solid.AddComponent<VelkGames::GizmosSphere>().SetColor({0, 0, 1, 1});
  engine::GameObject& wire = world.CreateGameObject("Wire");
  wire.GetTransform().SetPosition({0, 0, 10});
  wire.AddComponent<VelkGames::GizmosWireSphere>();
  engine::GameObject& box = world.CreateGameObject("Box", &parent.GetTransform());
  box.GetTransform().SetPosition({0, 5, 0});
  box.GetTransform().SetLocalScale({1, 2, 3});  // the cube takes the local scale
  box.AddComponent<VelkGames::GizmosCube>();
  engine::GameObject& off = world.CreateGameObject("Off");
  // Left at the origin, so if a disabled marker drew, its lines would join the box's and break the
  // count of 12.
  off.AddComponent<VelkGames::GizmosWireSphere>().SetEnabled(false);

  // The world holds no mesh renderers, so without gizmos both lists have to be empty.
  const engine::FrameDescription plain = engine::FrameBuilder::Build(world);
  EXPECT_TRUE(plain.meshes.empty());
  EXPECT_TRUE(plain.lines.empty());

  const engine::FrameDescription frame = engine::FrameBuilder::Build(world, {.gizmos = true});
  ASSERT_EQ(frame.meshes.size(), 1u);
  const engine::MeshDraw& sphere = frame.meshes[0];
  // glm matrices are stored by column: column 3 is the translation, and [0][0] is the x scale as
  // long as nothing is rotated.
  EXPECT_EQ(engine::Vector3(sphere.model[3]), engine::Vector3(4, 0, 0));
  EXPECT_FLOAT_EQ(sphere.model[0][0], 3.0f);  // the primitive is 1 across
  EXPECT_EQ(sphere.colors.front(), engine::Color(0, 0, 1, 1));
  EXPECT_FALSE(sphere.castShadows);
  EXPECT_FALSE(sphere.receiveShadows);

  std::vector<engine::LineDraw> circles, edges;
  // The box reaches only to z = 1.5 and the wire sphere begins at 9.5, so z = 5 parts their lines.
  for (const engine::LineDraw& line : frame.lines) (line.from.z > 5.0f ? circles : edges).push_back(line);
  ASSERT_EQ(edges.size(), 12u);
  // Corners lie half of (1, 2, 3) away from the centre (0, 5, 0). Taking in the parent's scale of
  // 2 would double these distances.
  for (const engine::LineDraw& edge : edges) {
    for (const engine::Vector3& corner : {edge.from, edge.to}) {
      EXPECT_FLOAT_EQ(std::abs(corner.x), 0.5f);
      EXPECT_FLOAT_EQ(std::abs(corner.y - 5.0f), 1.0f);
      EXPECT_FLOAT_EQ(std::abs(corner.z), 1.5f);
    }
    // An edge runs along one axis, and the axis on which its ends differ gives its length: 1 in x,
    // 2 in y, 3 in z.
    EXPECT_FLOAT_EQ(glm::length(edge.to - edge.from), edge.from.x != edge.to.x ? 1.0f : edge.from.y != edge.to.y ? 2.0f : 3.0f);
  }
  ASSERT_FALSE(circles.empty());
  for (const engine::LineDraw& line : circles) {
    // An unscaled wire sphere has radius 0.5, matching the solid primitive that is 1 across. Red
    // is its colour when SetColor is not called.
    EXPECT_NEAR(glm::length(line.from - engine::Vector3(0, 0, 10)), 0.5f, 1e-5f);
    EXPECT_EQ(line.color, engine::Color::Red());
  }
}

TEST(SceneHelpers, DepthTextureSwitchesItsCameraOnTheFirstFrame) {
  engine::World world;
  engine::GameObject& object = world.CreateGameObject("MainCamera");
  auto& camera = object.AddComponent<engine::Camera>();
  auto& depth = object.AddComponent<DepthTexture>();
  // Adding the component changes nothing yet; the switch comes with the first step.
  EXPECT_EQ(camera.GetDepthTextureMode(), engine::DepthTextureMode::None);
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(camera.GetDepthTextureMode(), engine::DepthTextureMode::Depth);
  // The test never assigns cam: the component finds the camera on its own object.
  EXPECT_EQ(depth.cam.Get(), &camera);
}

TEST(SceneHelpers, RetargetGivesTheOtherMeshTheSkeleton) {
  engine::World world;
  auto& from = world.CreateGameObject("From").AddComponent<engine::SkinnedMeshRenderer>();
  auto& to = world.CreateGameObject("To").AddComponent<engine::SkinnedMeshRenderer>();
  engine::Transform& hips = world.CreateGameObject("Hips").GetTransform();
  engine::Transform& spine = world.CreateGameObject("Spine", &hips).GetTransform();
  from.bones = {&hips, &spine};
  from.rootBone = &hips;
  auto& retarget = world.CreateGameObject("Retarget").AddComponent<VelkGames::RetargetSkeleton>();
  retarget.from = &from;
  retarget.to = &to;
  // Called directly, with no step after it, so the copy has to be complete on return.
  retarget.Retarget();
  ASSERT_EQ(to.bones.size(), 2u);
  // Bone order matters as well as the count, because skin weights refer to bones by index.
  EXPECT_EQ(to.bones[1].Get(), &spine);
  EXPECT_EQ(to.rootBone.Get(), &hips);
}

}  // namespace
