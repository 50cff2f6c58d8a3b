/*
 * Plays the road kit's scenes from their asset files and checks the result from outside, through
 * found objects, transforms, meshes and the log. The fixture registers the components, adds the
 * engine systems, installs the scene builder, requests the scene and steps once. Objects can be
 * looked up only after that step, because the scene is built at its end. The tests then feed
 * pointer events and step the world at a fixed frame length.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFiles.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "game/core/AllComponents.h"
#include "game/movement/roadkit/PlayerController.h"
#include "game/movement/roadkit/RoadManager.h"
#include "game/movement/roadkit/RoadRunManager.h"
#include "game/movement/roadkit/RoadsManager.h"
#include "game/movement/roadkit/TrackAnimation.h"

using namespace VelkGames::Runner;

namespace {

// A shipped scene of the road kit, headless at 60 frames a second, with a scripted pointer.
struct KitScene {
  static constexpr float kFrame = 1.0f / 60.0f;

  engine::World world{5};
  engine::ScriptedPointer* pointer = nullptr;

  explicit KitScene(const std::string& name) {
    RegisterAllComponents();
    auto source = std::make_unique<engine::ScriptedPointer>();
    // Taken before the unique pointer is moved into the input system. From then on the world owns
    // the pointer, so this raw one is valid only as long as the world is.
    pointer = source.get();
    world.AddSystem(std::make_unique<engine::Input>(std::move(source)));
    world.AddSystem(std::make_unique<engine::Screen>(1080, 1920));
    world.AddSystem(std::make_unique<engine::PhysicsWorld>());
    world.AddSystem(std::make_unique<engine::AnimationSystem>());
    auto& resources = world.AddSystem(std::make_unique<engine::Resources>(world, RIVO_ASSETS_DIR));
    engine::InstallSceneBuilder(world, resources);
    world.LoadScene(name);
    world.Step(kFrame);  // built at the end of this frame
  }

  template <class T>
  T& Find() const {
    T* found = world.FindObjectOfType<T>();
    EXPECT_NE(found, nullptr);
    return *found;
  }
};

}  // namespace

TEST(RoadKitScenesTest, TheDragScriptChangesLanesAndRunsRoadRunToTheEndOfItsCourse) {
  // Created before the scene, so it is already listening when the scene loads and when the
  // messages counted at the end are written.
  engine::LogCapture log;
  KitScene scene("RoadRun");
  for (const auto& event : engine::ScriptedPointer::LoadFile(std::string(RIVO_ASSETS_DIR) + "/Scripts/RoadRunDrag.txt")) {
    scene.pointer->Add(event);
  }
  RoadRunManager& runner = scene.Find<RoadRunManager>();
  scene.world.Step(KitScene::kFrame);
  EXPECT_TRUE(runner.IsInRun());
  EXPECT_TRUE(scene.world.Find("Runner")->GetComponent<engine::Rigidbody>()->IsKinematic());
  ASSERT_EQ(scene.Find<Tovask::Runner::RoadsManager>().roadsGroup.size(), 3u);
  EXPECT_EQ(scene.Find<TrackAnimation>().GetTracks().size() > 10, true);

  scene.world.StepFrames(100, KitScene::kFrame);
  EXPECT_EQ(runner.GetRouadIndex(), 1);  // the first drag, to the right
  const engine::Transform& camera = engine::Camera::GetMain(scene.world)->GetTransform();
  EXPECT_GT(camera.GetPosition().z, 5.0f);  // the road camera follows

  // The limit of 1000 frames, nearly 17 seconds of play, stops a runner that never finishes from
  // hanging the test. In that case IsInRun is still true and the next check fails.
  int frames = 0;
  while (runner.IsInRun() && frames++ < 1000) scene.world.Step(KitScene::kFrame);
  EXPECT_FALSE(runner.IsInRun());
  // The three groups have indices 0 to 2, so 3 means the runner has gone past the last of them.
  EXPECT_EQ(runner.GetGroupIndex(), 3);
  EXPECT_EQ(runner.GetRouadIndex(), 1);
  EXPECT_TRUE(log.Contains("road lane 2 in group"));
  EXPECT_EQ(log.Count("road course ended"), 1u);
  EXPECT_GT(runner.GetTransform().GetPosition().z, 85.0f);
}

TEST(RoadKitScenesTest, RoadRunBendsItsRoadPiecesAlongTheirCurvesWhenItLoads) {
  KitScene scene("RoadRun");
  // The fixture's own step ended with the scene being built. The course bends its roads on its
  // first frame, so the meshes change only in this further step.
  scene.world.Step(KitScene::kFrame);
  engine::GameObject* piece = scene.world.Find("Course/Group0Lane2/Surface2");
  ASSERT_NE(piece, nullptr);
  const engine::MeshFilter* filter = piece->GetComponent<engine::MeshFilter>();
  ASSERT_TRUE(filter->mesh.GetLoaded());
  EXPECT_TRUE(filter->mesh.GetPath().empty());  // a bent copy made in memory
  // The last piece of the first group swerves right: its far end sits about 3 units over.
  const engine::Bounds bounds = filter->mesh.GetLoaded()->GetBounds();
  // Both limits are needed: the far end has swung to the right while the near end has stayed close
  // to the middle. A piece that was merely moved sideways would not meet both.
  EXPECT_GT(bounds.GetMax().x, 3.5f);
  EXPECT_LT(bounds.GetMin().x, 1.0f);
  // The left kerb is the right one mirrored in x: its own x bends the other way, so that in
  // the world it bends the same way as the road.
  const engine::MeshFilter* kerb = scene.world.Find("Course/Group0Lane2/KerbLeft2")->GetComponent<engine::MeshFilter>();
  EXPECT_LT(kerb->mesh.GetLoaded()->GetBounds().GetMin().x, -2.0f);
  EXPECT_LT(kerb->mesh.GetLoaded()->GetBounds().GetMax().x, 0.0f);
}

TEST(RoadKitScenesTest, FreeRoamSteersTheControllerAndTheSimpleCameraFollows) {
  KitScene scene("FreeRoam");
  scene.world.Step(KitScene::kFrame);
  PlayerController& controller = scene.Find<PlayerController>();
  EXPECT_TRUE(controller.IsEnabled());
  const engine::Transform& player = controller.GetTransform();
  const engine::Transform& camera = engine::Camera::GetMain(scene.world)->GetTransform();
  const engine::Vector3 offset = camera.GetPosition() - player.GetPosition();
  scene.pointer->Press(540, 700);
  scene.world.Step(KitScene::kFrame);
  // A drag of 260 pixels to the right with no change in height, so the player should gain x and
  // keep its z. The 60 frames after it make one second of movement.
  scene.pointer->MoveTo(800, 700);
  scene.world.StepFrames(60, KitScene::kFrame);
  EXPECT_GT(player.GetPosition().x, 3.0f);
  EXPECT_NEAR(player.GetPosition().z, 0.0f, 0.1f);
  const engine::Vector3 now = camera.GetPosition() - player.GetPosition();
  // The offset is compared with the one from before the drag, and the 0.2 leaves room for the
  // camera to trail a moving player slightly.
  EXPECT_NEAR(now.x, offset.x, 0.2f);
  EXPECT_NEAR(now.z, offset.z, 0.2f);
}
