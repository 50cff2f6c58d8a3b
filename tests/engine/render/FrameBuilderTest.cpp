/*
 * Builds small worlds, asks FrameBuilder::Build for a description of the frame and checks what
 * ended up in it. Meshes are followed from their components to draw entries with bones, colors,
 * shadow switches and a model matrix, including which ones are dropped because neither they nor
 * their shadows reach the view. Particles are followed from their settings to quads. A description
 * holds the state at the time of the call, so the tests build again after moving something or
 * stepping the world.
 */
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
  // Each entry holds four bone indices followed by their four weights, one entry per vertex.
  mesh->SetBoneWeights({{{0, 0, 0, 0}, {1, 0, 0, 0}}, {{1, 0, 0, 0}, {1, 0, 0, 0}}, {{0, 1, 0, 0}, {0.5f, 0.5f, 0, 0}}});
  // A bind pose takes a vertex from mesh space into its bone's space. Bone 1 rests at y = 1, so
  // its pose moves down by 1 and puts vertex 1 on the bone's own origin.
  mesh->SetBindPoses({Matrix4(1.0f), glm::translate(Matrix4(1.0f), Vector3(0, -1, 0))});
  return mesh;
}

class FrameBuilderTest : public ::testing::Test {
 protected:
  // Far enough back along -z to see everything the tests place near the origin.
  FrameBuilderTest() { camera.GetTransform().SetPosition({0, 0, -20}); }
  // Must stay declared before the camera, whose initializer creates an object in this world.
  World world;
  Camera& camera = world.CreateGameObject(std::string(Camera::kMainName)).AddComponent<Camera>();
};

// Makes a thin box 4 high that stands on the given foot. The box mesh is centred on its pivot, so
// the object sits 2 above the foot and the pole reaches from y = 0 to y = 4 for a foot on the
// ground.
GameObject& Pole(World& world, const char* name, const Vector3& foot, ShadowCastingMode shadows) {
  GameObject& pole = world.CreateGameObject(name);
  pole.GetTransform().SetPosition(foot + Vector3(0, 2, 0));
  pole.GetTransform().SetLocalScale({0.2f, 4, 0.2f});
  pole.AddComponent<MeshFilter>().mesh = SharedMesh("box");
  pole.AddComponent<MeshRenderer>().shadowCastingMode = shadows;
  return pole;
}

TEST_F(FrameBuilderTest, SkinnedMeshesCarryEachBonesWorldTransformTimesItsBindPose) {
  GameObject& character = world.CreateGameObject("Character");
  GameObject& root = world.CreateGameObject("Root", &character.GetTransform());
  GameObject& tip = world.CreateGameObject("Tip", &root.GetTransform());
  // One above the root is where the bind pose expects bone 1, so the skeleton starts undeformed.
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
  // Only the bone moves. Its bind pose takes (0, 1, 0) to the bone's origin, which is now at y = 3
  // under a character at x = 5, hence (5, 3, 0).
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
  // A renderer without a MeshFilter has no mesh to draw and must be skipped without failing the
  // build.
  world.CreateGameObject("NoFilter").AddComponent<MeshRenderer>();
  GameObject& hidden = world.CreateGameObject("Hidden");
  hidden.AddComponent<MeshFilter>().mesh = SharedMesh("sphere");
  // This one has a mesh, so the switched-off renderer is the sole reason it is missing from the
  // frame.
  hidden.AddComponent<MeshRenderer>().SetEnabled(false);

  FrameDescription frame = FrameBuilder::Build(world);
  ASSERT_EQ(1u, frame.meshes.size());
  EXPECT_EQ("box", frame.meshes.front().mesh->name);
  EXPECT_FALSE(frame.meshes.front().castShadows);
  EXPECT_TRUE(frame.meshes.front().receiveShadows);
  EXPECT_TRUE(frame.meshes.front().bones.empty());
}

// Looking straight down from 10 up, the camera sees the ground 3.25 to either side in x. The
// sun shines from -x, so a shadow falls towards +x.
TEST_F(FrameBuilderTest, WhatTheCameraCannotSeeIsLeftOutButShadowsIntoTheViewAreKept) {
  camera.GetTransform().SetPosition({0, 10, 0});
  camera.GetTransform().SetEulerAngles({90, 0, 0});
  Pole(world, "InView", {0, 0, 0}, ShadowCastingMode::On);
  // The poles at x = -4 and x = 4 are both outside the view. The shadow of the first falls towards
  // +x and into it, while that of the second falls further away. The same spot without shadow
  // casting gives no reason to keep the pole, and at x = -40 it is too far off to matter.
  Pole(world, "ShadowIn", {-4, 0, 0}, ShadowCastingMode::On);
  Pole(world, "ShadowOut", {4, 0, 0}, ShadowCastingMode::On);
  Pole(world, "NoShadow", {-4, 0, 0}, ShadowCastingMode::Off);
  Pole(world, "Far", {-40, 0, 0}, ShadowCastingMode::On);

  const FrameDescription frame = FrameBuilder::Build(world);
  ASSERT_EQ(2u, frame.meshes.size());
  // Column 3 of the model matrix is the translation, which tells the poles apart since they share
  // one mesh.
  EXPECT_EQ(Vector3(0, 2, 0), Vector3(frame.meshes[0].model[3]));
  EXPECT_TRUE(frame.meshes[0].inView);
  EXPECT_EQ(Vector3(-4, 2, 0), Vector3(frame.meshes[1].model[3]));
  EXPECT_FALSE(frame.meshes[1].inView) << "only its shadow shows";
  EXPECT_TRUE(frame.meshes[1].castShadows);
}

TEST_F(FrameBuilderTest, ASkinnedMeshIsSeenWhereItsRootBoneHasGone) {
  GameObject& character = world.CreateGameObject("Character");
  GameObject& root = world.CreateGameObject("Root", &character.GetTransform());
  character.GetTransform().SetPosition({0, 0, -40});  // behind the camera
  auto& skin = character.AddComponent<SkinnedMeshRenderer>();
  skin.mesh = SharedMesh(Strip());
  skin.bones = {&root.GetTransform(), &root.GetTransform()};
  EXPECT_TRUE(FrameBuilder::Build(world).meshes.empty()) << "without a root bone it stands at its object";
  skin.rootBone = &root.GetTransform();
  // Naming the root bone changes nothing yet, because it is a child of the character and still
  // stands behind the camera with it.
  EXPECT_TRUE(FrameBuilder::Build(world).meshes.empty());
  // This sets the world position, so the bone goes to the origin while the character's own object
  // stays at z = -40.
  root.GetTransform().SetPosition({0, 0, 0});
  EXPECT_EQ(1u, FrameBuilder::Build(world).meshes.size()) << "the root bone carried it into the view";
}

TEST_F(FrameBuilderTest, ParticlesFadeFromTheirStartToTheirEndAndDieWithTheirLifetime) {
  GameObject& blood = world.CreateGameObject("Blood");
  // Kept inactive while the fields are set, so that the effect starts with these settings when the
  // object is shown.
  blood.SetActive(false);
  auto& effect = blood.AddComponent<ParticleSystem>();
  effect.loop = false;
  effect.duration = 1.0f;
  effect.burstCount = 10;
  // With no steady emission the burst is the one source of particles, which makes the count of ten
  // exact.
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
    // Red and alpha both run from 1 to 0, so 0.25 of 0.5 seconds leaves each at 0.5.
    EXPECT_NEAR(0.5f, quad.color.r, 0.02f);
    EXPECT_NEAR(0.5f, quad.color.a, 0.02f);
    EXPECT_NEAR(1.5f, quad.size, 0.05f);
    EXPECT_GE(quad.position.y, 0.0f) << "particles leave upward and outward";
  }
  // 35 frames in all are about 0.58 seconds: past the 0.5 second lifetime though still within the
  // effect's duration of 1, so it is the particles' own age that removes them.
  world.StepFrames(20);
  EXPECT_TRUE(FrameBuilder::Build(world).particles.empty());
}

}  // namespace
}  // namespace engine::test
