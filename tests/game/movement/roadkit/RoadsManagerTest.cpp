/*
 * Checks single roads and the course that groups them: where the running line lies at a distance
 * along a road, which road a group and lane lead to, and how meshes are bent along the curve. A
 * road is bent either by stepping the world, once it is in one of the course's groups, or by
 * calling SetupAndUpdateCurve directly. The mesh tests add their pieces under the road before that
 * call and then compare vertices with the running line or with the source mesh.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/movement/roadkit/CourseWorld.h"
#include "support/VectorExpect.h"

using namespace Tovask::Runner;
using engine::Vector3;

namespace {

}  // namespace

TEST(RoadManagerTest, TheRunningLineIsTheRoadsOriginUntilTheCourseBendsIt) {
  CourseWorld w;
  RoadManager& road = w.AddRoad(0, 0);
  road.GetTransform().SetPosition({3, 0, 5});
  // Nothing has built the curve yet, so the distance of 8 has no effect.
  ExpectNear(road.GetDeltaPosition(8.0f), {3, 0, 5}, 1e-3f);
  // Being in a group is what lets the course find the road and bend it on its first frame. The
  // line then starts at the road's z of 5 and reaches 5 + 8 = 13.
  w.roads.roadsGroup.push_back({false, {engine::Ref<RoadManager>(&road)}});
  w.world.Step(GameplayWorld::kFrame);
  ExpectNear(road.GetDeltaPosition(8.0f), {3, road.height, 13}, 1e-3f);
}

TEST(RoadManagerTest, DistancesAreClampedToTheRunningPartOfTheRoad) {
  CourseWorld w;
  RoadManager& road = w.AddRoad(0, 0);
  road.startDelta = 1.0f;
  road.endDelta = 2.0f;
  road.SetupAndUpdateCurve();
  ExpectNear(road.GetDeltaPosition(8.0f), {0, 0.5f, 8}, 1e-3f);
  // The running part goes from 1 to 16 - 2 = 14, so -5 is read as 1 and 100 as 14.
  ExpectNear(road.GetDeltaPosition(-5.0f), road.GetDeltaPosition(1.0f), 1e-3f);
  ExpectNear(road.GetDeltaPosition(100.0f), road.GetDeltaPosition(14.0f), 1e-3f);
  ExpectNear(road.GetDeltaPosition(100.0f), {0, 0.5f, 14}, 1e-3f);
}

TEST(RoadManagerTest, ARunningLineFollowsTheNodesAcrossAndUpButAdvancesStraightAlong) {
  CourseWorld w;
  RoadManager& road = w.AddRoad(0, 0);
  road.nodes[1]->SetLocalPosition({2, 1, 4});  // bent toward the side and up, early along
  road.SetupAndUpdateCurve();
  // The chords are about 4.58 and 12.21, which puts the middle key near 0.273 and the distance for
  // it near 4.37, not at the node's z of 4. This gap is what tells the two modes apart below. The
  // expected height is the node's 1 plus the 0.5 that a flat road has as well.
  const float key = road.GetCurve()->GetKeyTimes()[1];
  const Vector3 bent = road.GetDeltaPosition(key * road.lenght);
  ExpectNear(bent, {2, 1.5f, key * road.lenght}, 1e-3f);
  road.isVertical = true;
  // On a vertical road the curve's own z is used: the node itself.
  ExpectNear(road.GetDeltaPosition(key * road.lenght), {2, 1.5f, 4}, 1e-3f);
}

TEST(RoadManagerTest, ResetNodesPutsSavedNodesBackAndBendsAgain) {
  CourseWorld w;
  RoadManager& road = w.AddRoad(0, 0);
  road.SetupAndUpdateCurve();
  road.SaveNodes();
  ASSERT_EQ(road.nodesPositions.size(), 3u);
  road.nodes[1]->SetLocalPosition({3, 0, 8});
  // Moving a node does not change the running line by itself; the curve has to be built again from
  // the nodes.
  road.AnimateCurve();
  EXPECT_GT(road.GetDeltaPosition(8.0f).x, 2.0f);
  // No AnimateCurve call follows, so RessetNodes must rebuild the curve as well as move the nodes.
  // Otherwise the line would still swing out toward x = 3.
  road.RessetNodes();
  ExpectNear(road.nodes[1]->GetLocalPosition(), {0, 0, 8}, 1e-3f);
  ExpectNear(road.GetDeltaPosition(8.0f), {0, 0.5f, 8}, 1e-3f);
}

// One lookup. group and lane are what is asked for, and groupAfter is what GetRoad leaves in the
// caller's group variable, which moves on past groups that lack the lane. In the second case lane
// 1 is missing from group 1, so the road comes from group 2 and starts at (1 x 2, 0, 2 x 16).
// roadOrigin is compared only when a road is found.
struct GetRoadCase {
  const char* name;
  std::vector<std::vector<bool>> groups;
  int group;
  int lane;
  bool found;
  int groupAfter;
  bool isLast;
  Vector3 roadOrigin;
};

TEST(RoadsManagerTest, GetRoadClampsTheLaneAndSkipsGroupsWithoutIt) {
  const std::vector<GetRoadCase> cases = {
      {"a lane past the group's lanes uses its last", {{true, true, true}, {true}}, 0, 5, true, 0, false, {4, 0, 0}},
      {"a missing road moves on to the next group", {{true, true}, {true, false}, {true, true}}, 1, 1, true, 2, true, {2, 0, 32}},
      {"the last group is the last road", {{true}, {true}}, 1, 0, true, 1, true, {0, 0, 16}},
      {"past the course there is none", {{true}, {true}}, 2, 0, false, 2, false, {}},
      {"running out of groups finds none", {{true, true}, {true, false}}, 1, 1, false, 2, false, {}},
  };
  for (const auto& c : cases) {
    CourseWorld w;
    w.Build(c.groups);
    int group = c.group;
    RoadManager* road = nullptr;
    // Starts as true so that the cases expecting false fail if GetRoad leaves it unset.
    bool isLast = true;
    EXPECT_EQ(w.roads.GetRoad(group, c.lane, road, isLast), c.found) << c.name;
    EXPECT_EQ(group, c.groupAfter) << c.name;
    EXPECT_EQ(isLast, c.isLast) << c.name;
    EXPECT_EQ(road != nullptr, c.found) << c.name;
    if (road) ExpectNear(road->GetTransform().GetPosition(), c.roadOrigin, 1e-3f);
  }
}

TEST(RoadsManagerTest, ChangingLanesNeedsAGroupThatAllowsItAndALaneOnThatSide) {
  CourseWorld w;
  w.Build({{true, true, false}});
  RoadManager* road = nullptr;
  int lane = 1;
  EXPECT_TRUE(w.roads.CanChangeRoad(0, 1, -1));
  // The lane is passed by reference and updated by the call, so it has to be a variable of its own
  // here.
  EXPECT_TRUE(w.roads.ChangeRoad(0, lane, -1, road));
  EXPECT_EQ(lane, 0);
  EXPECT_EQ(road, w.roads.GetFirstRoad(0));
  // Into a lane without a road: the lane still moves, the answer is false.
  lane = 1;
  EXPECT_FALSE(w.roads.ChangeRoad(0, lane, +1, road));
  EXPECT_EQ(lane, 2);
  EXPECT_EQ(road, nullptr);
  // Past the last lane: nothing moves.
  road = w.roads.GetFirstRoad(0);
  EXPECT_FALSE(w.roads.CanChangeRoad(0, 2, +1));
  // road points to a real road again at this point, so the nullptr check below shows that a
  // refused change clears it.
  EXPECT_FALSE(w.roads.ChangeRoad(0, lane, +1, road));
  EXPECT_EQ(lane, 2);
  EXPECT_EQ(road, nullptr);
  EXPECT_FALSE(w.roads.CanChangeRoad(0, 0, -1));
  // Groups past the end of the course may be asked about; the answers are false and nullptr.
  EXPECT_FALSE(w.roads.CanChangeRoad(3, 0, +1));
  EXPECT_EQ(w.roads.GetFirstRoad(7), nullptr);

  CourseWorld locked;
  locked.Build({{true, true}}, false);
  for (int from : {0, 1}) {
    for (int direction : {-1, +1}) EXPECT_FALSE(locked.roads.CanChangeRoad(0, from, direction));
  }
}

TEST(RoadsManagerTest, GetLastRoadGivesTheSecondAndThirdToLastGroups) {
  CourseWorld w;
  w.Build({{true}, {true}, {true}, {true}});
  int group = 0;
  RoadManager* second = nullptr;
  RoadManager* third = nullptr;
  ASSERT_TRUE(w.roads.GetLastRoad(group, 0, second, third));
  // The call overwrites the 0 passed in with the index of the second-to-last group, here 4 - 2.
  EXPECT_EQ(group, 2);
  ExpectNear(second->GetTransform().GetPosition(), {0, 0, 32}, 1e-3f);
  ExpectNear(third->GetTransform().GetPosition(), {0, 0, 16}, 1e-3f);
  group = 3;
  // Starting from the last group the call fails, and it clears both pointers left over from the
  // successful call.
  EXPECT_FALSE(w.roads.GetLastRoad(group, 0, second, third));
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(third, nullptr);
}

namespace {

// A strip of vertices at x = 0.5 from z = 0 to 16, one every 2 units, and its triangles.
std::shared_ptr<engine::Mesh> Strip() {
  auto mesh = std::make_shared<engine::Mesh>();
  std::vector<Vector3> vertices;
  std::vector<uint32_t> indices;
  // Row i adds vertices 2i at x = 0.5 and 2i + 1 at x = 0.9, so even indices run along one edge
  // and odd ones along the other. The mesh tests rely on this numbering.
  for (int i = 0; i <= 8; ++i) {
    vertices.emplace_back(0.5f, 0.0f, 2.0f * static_cast<float>(i));
    vertices.emplace_back(0.9f, 0.0f, 2.0f * static_cast<float>(i));
    if (i > 0) {
      // The vertex at x = 0.5 in the previous row. For i = 1 it is 0, and the triangles are (0, 2,
      // 3) and (0, 3, 1), wound so that their normals point up.
      const auto a = static_cast<uint32_t>(2 * i - 2);
      indices.insert(indices.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
    }
  }
  mesh->SetVertices(std::move(vertices));
  mesh->SetIndices(std::move(indices));
  return mesh;
}

engine::MeshFilter& AddPiece(engine::World& world, RoadManager& road, const char* name, float scaleX) {
  engine::GameObject& piece = world.CreateGameObject(name, &road.GetTransform());
  piece.GetTransform().SetLocalScale({scaleX, 1, 1});
  auto& filter = piece.AddComponent<engine::MeshFilter>();
  // Each piece gets a strip of its own, so bending one cannot show up in another. A scaleX of -1
  // mirrors the piece without changing its vertices.
  filter.mesh = engine::SharedMesh(Strip());
  return filter;
}

Vector3 WorldVertex(const engine::MeshFilter& filter, size_t index) {
  return filter.GetTransform().TransformPoint(filter.mesh.GetLoaded()->GetVertices()[index]);
}

}  // namespace

TEST(RoadManagerTest, AFlatStraightRoadLeavesItsMeshesAsTheyWere) {
  CourseWorld w;
  RoadManager& road = w.AddRoad(0, 0);
  engine::MeshFilter& filter = AddPiece(w.world, road, "Piece", 1.0f);
  // Holding the source here keeps it alive for the comparison after the filter has been given
  // another mesh.
  const std::shared_ptr<engine::Mesh> source = filter.mesh.GetLoaded();
  road.SetupAndUpdateCurve();
  ASSERT_NE(filter.mesh.GetLoaded(), source);  // a bent copy, the source untouched
  const auto& bent = filter.mesh.GetLoaded()->GetVertices();
  ASSERT_EQ(bent.size(), source->GetVertexCount());
  for (size_t i = 0; i < bent.size(); ++i) ExpectNear(bent[i], source->GetVertices()[i], 1e-4f);
  EXPECT_EQ(filter.mesh.GetLoaded()->GetIndices(), source->GetIndices());
  ExpectNear(filter.mesh.GetLoaded()->GetNormals()[3], {0, 1, 0}, 1e-4f);
}

TEST(RoadManagerTest, BentPiecesFollowTheCurveAndMirroredOnesBendTheSameWayInTheWorld) {
  CourseWorld w;
  RoadManager& road = w.AddRoad(0, 0);
  road.GetTransform().SetPosition({3, 0, 10});
  road.nodes[1]->SetLocalPosition({2, 0, 8});
  engine::MeshFilter& right = AddPiece(w.world, road, "Right", 1.0f);
  engine::MeshFilter& left = AddPiece(w.world, road, "Left", -1.0f);
  road.SetupAndUpdateCurve();
  // The test never fills meshFilters; setting up the curve collects the pieces found under the
  // road.
  ASSERT_EQ(road.meshFilters.size(), 2u);
  // Steps of two stay on the x = 0.5 edge, which the mirrored piece shows at -0.5. The bend must
  // add the same offset to both in the world. Vertex 8, checked after the loop, is in row 4 at z =
  // 8, level with the middle node.
  for (size_t i = 0; i < right.mesh.GetLoaded()->GetVertexCount(); i += 2) {
    const Vector3 r = WorldVertex(right, i);
    const Vector3 l = WorldVertex(left, i);
    const float along = r.z - 10.0f;
    // The running line at the vertex's distance along the road is where the bend puts it.
    const float offset = road.GetDeltaPosition(along).x - 3.0f;
    EXPECT_NEAR(r.x, 3.0f + 0.5f + offset, 1e-3f) << i;
    EXPECT_NEAR(l.x, 3.0f - 0.5f + offset, 1e-3f) << i;
    EXPECT_NEAR(l.z, r.z, 1e-4f) << i;
  }
  // Half-way the node pulls the road 2 units over.
  EXPECT_NEAR(WorldVertex(right, 8).x, 3.0f + 0.5f + 2.0f, 1e-3f);
}

TEST(RoadManagerTest, SourceMeshesChosenOnTheRoadWinOverWhatTheFiltersShow) {
  CourseWorld w;
  RoadManager& road = w.AddRoad(0, 0);
  engine::MeshFilter& filter = AddPiece(w.world, road, "Piece", 1.0f);
  road.nodes[1]->SetLocalPosition({2, 0, 8});
  road.SetupAndUpdateCurve();
  // This vertex is level with the middle node, so one bend takes it from x = 0.5 to about 2.5.
  // Bending the result again would take it to about 4.5.
  const Vector3 once = filter.mesh.GetLoaded()->GetVertices()[8];
  // Set up again, the filter shows the bent copy; the kept source is bent, not the copy.
  road.SetupAndUpdateCurve();
  ExpectNear(filter.mesh.GetLoaded()->GetVertices()[8], once, 1e-4f);
}
