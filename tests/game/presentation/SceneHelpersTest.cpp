#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/presentation/DepthTexture.h"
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
  child.SetActive(false);
  root.AddComponent<VelkGames::Optimization::ReceiveShadowOff>();
  root.AddComponent<VelkGames::Optimization::ShadowCastingOff>();
  world.Step(1.0f / 60.0f);
  auto& later = world.CreateGameObject("Later", &root.GetTransform()).AddComponent<engine::MeshRenderer>();
  world.Step(1.0f / 60.0f);
  for (engine::Renderer* renderer : {static_cast<engine::Renderer*>(&own), static_cast<engine::Renderer*>(&below)}) {
    EXPECT_FALSE(renderer->receiveShadows);
    EXPECT_EQ(renderer->shadowCastingMode, engine::ShadowCastingMode::Off);
  }
  EXPECT_TRUE(later.receiveShadows);
  EXPECT_EQ(later.shadowCastingMode, engine::ShadowCastingMode::On);
}

TEST(SceneHelpers, DepthTextureSwitchesItsCameraOnTheFirstFrame) {
  engine::World world;
  engine::GameObject& object = world.CreateGameObject("MainCamera");
  auto& camera = object.AddComponent<engine::Camera>();
  auto& depth = object.AddComponent<DepthTexture>();
  EXPECT_EQ(camera.GetDepthTextureMode(), engine::DepthTextureMode::None);
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(camera.GetDepthTextureMode(), engine::DepthTextureMode::Depth);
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
  retarget.Retarget();
  ASSERT_EQ(to.bones.size(), 2u);
  EXPECT_EQ(to.bones[1].Get(), &spine);
  EXPECT_EQ(to.rootBone.Get(), &hips);
}

}  // namespace
