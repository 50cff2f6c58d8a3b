#include "engine/render/FrameBuilder.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine::test {
namespace {

// A two-bone strip: vertex 0 on bone 0, vertex 1 on bone 1, vertex 2 half on each.
std::shared_ptr<Mesh> Strip() {
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  mesh->SetIndices({0, 1, 2});
  mesh->SetBoneWeights({{{0, 0, 0, 0}, {1, 0, 0, 0}}, {{1, 0, 0, 0}, {1, 0, 0, 0}}, {{0, 1, 0, 0}, {0.5f, 0.5f, 0, 0}}});
  mesh->SetBindPoses({Matrix4(1.0f), glm::translate(Matrix4(1.0f), Vector3(0, -1, 0))});
  return mesh;
}

class FrameBuilderTest : public ::testing::Test {
 protected:
  FrameBuilderTest() { world.CreateGameObject(std::string(Camera::kMainName)).AddComponent<Camera>(); }
  World world;
};

TEST_F(FrameBuilderTest, SkinnedMeshesCarryEachBonesWorldTransformTimesItsBindPose) {
  GameObject& character = world.CreateGameObject("Character");
  GameObject& root = world.CreateGameObject("Root", &character.GetTransform());
  GameObject& tip = world.CreateGameObject("Tip", &root.GetTransform());
  tip.GetTransform().SetLocalPosition({0, 1, 0});
  character.GetTransform().SetPosition({5, 0, 0});
  auto& skin = character.AddComponent<SkinnedMeshRenderer>();
  skin.mesh = SharedMesh(Strip());
  skin.bones = {&root.GetTransform(), &tip.GetTransform()};
  skin.materials = {{"Body", Color::Red()}};

  FrameDescription frame = FrameBuilder::Build(world);
  ASSERT_TRUE(frame.hasCamera);
  ASSERT_EQ(1u, frame.meshes.size());
  const MeshDraw& draw = frame.meshes.front();
  ASSERT_EQ(2u, draw.bones.size());
  // At the bind pose every vertex lands where the mesh has it, moved with the character.
  EXPECT_EQ(Vector3(5, 1, 0), Vector3(draw.bones[1] * glm::vec4(0, 1, 0, 1)));
  tip.GetTransform().SetLocalPosition({0, 3, 0});
  frame = FrameBuilder::Build(world);
  EXPECT_EQ(Vector3(5, 3, 0), Vector3(frame.meshes.front().bones[1] * glm::vec4(0, 1, 0, 1)));
  EXPECT_EQ(std::vector<Color>{Color::Red()}, frame.meshes.front().colors);
}

TEST_F(FrameBuilderTest, OnlyEnabledRenderersWithAMeshAreDrawnWithTheirShadowSwitches) {
  GameObject& rock = world.CreateGameObject("Rock");
  rock.AddComponent<MeshFilter>().mesh = SharedMesh("box");
  auto& renderer = rock.AddComponent<MeshRenderer>();
  renderer.shadowCastingMode = ShadowCastingMode::Off;
  world.CreateGameObject("NoFilter").AddComponent<MeshRenderer>();
  GameObject& hidden = world.CreateGameObject("Hidden");
  hidden.AddComponent<MeshFilter>().mesh = SharedMesh("sphere");
  hidden.AddComponent<MeshRenderer>().SetEnabled(false);

  FrameDescription frame = FrameBuilder::Build(world);
  ASSERT_EQ(1u, frame.meshes.size());
  EXPECT_EQ("box", frame.meshes.front().mesh->name);
  EXPECT_FALSE(frame.meshes.front().castShadows);
  EXPECT_TRUE(frame.meshes.front().receiveShadows);
  EXPECT_TRUE(frame.meshes.front().bones.empty());
}

TEST_F(FrameBuilderTest, ParticlesFadeFromTheirStartToTheirEndAndDieWithTheirLifetime) {
  GameObject& blood = world.CreateGameObject("Blood");
  blood.SetActive(false);
  auto& effect = blood.AddComponent<ParticleSystem>();
  effect.loop = false;
  effect.duration = 1.0f;
  effect.burstCount = 10;
  effect.rateOverTime = 0.0f;
  effect.startLifetime = 0.5f;
  effect.startColor = {1, 0, 0, 1};
  effect.endColor = {0, 0, 0, 0};
  effect.startSize = 2.0f;
  effect.endSize = 0.5f;
  blood.SetActive(true);
  world.StepFrames(15);  // a quarter second in: halfway through each particle's life
  FrameDescription frame = FrameBuilder::Build(world);
  ASSERT_EQ(10u, frame.particles.size());
  for (const ParticleQuad& quad : frame.particles) {
    EXPECT_NEAR(0.5f, quad.color.r, 0.02f);
    EXPECT_NEAR(0.5f, quad.color.a, 0.02f);
    EXPECT_NEAR(1.5f, quad.size, 0.05f);
    EXPECT_GE(quad.position.y, 0.0f) << "particles leave upward and outward";
  }
  world.StepFrames(20);
  EXPECT_TRUE(FrameBuilder::Build(world).particles.empty());
}

}  // namespace
}  // namespace engine::test
