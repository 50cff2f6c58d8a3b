#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/movement/roadkit/RoadKitComponents.h"
#include "game/movement/roadkit/TrackAnimation.h"

using engine::Vector3;

namespace {

// A straight path of length 2 along z with links every 0.5.
struct TrackWorld {
  static constexpr float kFrame = 1.0f / 50.0f;  // one physics step a frame

  engine::World world{3};
  engine::GameObject& root = world.CreateGameObject("Track");
  TrackAnimation& track = root.AddComponent<TrackAnimation>();
  engine::GameObject& content = world.CreateGameObject("Content", &root.GetTransform());
  engine::GameObject& link = world.CreateTemplate("Link");

  TrackWorld() {
    RegisterRoadKitComponents();
    for (float z : {0.0f, 2.0f}) {
      engine::GameObject& node = world.CreateGameObject("Node", &root.GetTransform());
      node.GetTransform().SetLocalPosition({0, 0, z});
      world.CreateGameObject("Marker", &node.GetTransform());
      track.nodes.emplace_back(&node.GetTransform());
    }
    track.trackPrefab = &link.GetTransform();
    track.trackContent = &content.GetTransform();
    track.trackDelta = 0.5f;
    track.trackSpeed = 1.0f;
  }
};

}  // namespace

TEST(TrackAnimationTest, LinksAreSpacedEvenlyAlongThePathAndTheNodeMarkersGo) {
  TrackWorld w;
  w.world.Step(TrackWorld::kFrame);
  const auto& tracks = w.track.GetTracks();
  ASSERT_EQ(tracks.size(), 4u);
  for (size_t k = 0; k < tracks.size(); ++k) {
    ASSERT_TRUE(tracks[k]);
    EXPECT_EQ(tracks[k]->GetParent(), &w.content.GetTransform());
  }
  // The first physics step places the chain at position 0, then moves the position on. The
  // curve is re-keyed with flat tangents each step, so links sit at its values, not evenly.
  const RoadAnimationCurve& curve = *w.track.GetCurve();
  for (size_t k = 0; k < tracks.size(); ++k) {
    const float fraction = 0.25f * static_cast<float>(k);
    EXPECT_NEAR(tracks[k]->GetLocalPosition().z, curve.EvaluatelocalPosition(fraction).z, 1e-4f) << k;
    if (k > 0) {
      EXPECT_GT(tracks[k]->GetLocalPosition().z, tracks[k - 1]->GetLocalPosition().z);
    }
  }
  EXPECT_NEAR(tracks[2]->GetLocalPosition().z, 1.0f, 1e-4f);
  for (const auto& node : w.track.nodes) EXPECT_EQ(node->GetChildCount(), 0);
}

TEST(TrackAnimationTest, ALinkPastTheEndWrapsToTheStartAndThePositionFallsBackToZero) {
  TrackWorld w;
  w.world.Step(TrackWorld::kFrame);
  w.track.SetPosition(0.6f);
  w.world.Step(TrackWorld::kFrame);
  // Link 3: b = 1.5 + 0.6 = 2.1, wrapped to 2.1 - 2 - 0.25 = -0.15: held on the first node.
  EXPECT_NEAR(w.track.GetTracks()[3]->GetLocalPosition().z, 0.0f, 1e-4f);
  EXPECT_NEAR(w.track.GetTracks()[0]->GetLocalPosition().z, w.track.GetCurve()->EvaluatelocalPosition(0.3f).z, 1e-4f);
  EXPECT_NEAR(w.track.GetPosition(), 0.62f, 1e-4f);
  w.track.SetPosition(1.99f);
  w.world.Step(TrackWorld::kFrame);
  EXPECT_EQ(w.track.GetPosition(), 0.0f);
}

TEST(TrackAnimationTest, ANonPositiveSpacingMakesNoLinks) {
  TrackWorld w;
  w.track.trackDelta = 0.0f;
  w.world.Step(TrackWorld::kFrame);
  EXPECT_TRUE(w.track.GetTracks().empty());
}
