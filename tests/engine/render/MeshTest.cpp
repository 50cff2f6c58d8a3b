/*
 * Exercises Mesh as plain geometry data, mostly on one small folded shape. Setters store what they
 * are given; normals and bounds are derived in separate calls, and Validate checks afterwards that
 * the parts fit together. Each change also gives the mesh a new version number, which lets a
 * holder notice that its data is out of date.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine::test {
namespace {

// Two triangles folded along the x axis: one flat on the floor, one standing up.
Mesh FoldedQuad() {
  Mesh mesh;
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}});
  // Vertices 0 and 1 form the shared fold. The winding decides which way a face points: 0, 2, 1
  // gives a floor normal of +y and 0, 1, 3 a wall normal of +z.
  mesh.SetIndices({0, 2, 1, 0, 1, 3});
  return mesh;
}

TEST(Mesh, NormalsAreRecalculatedFromTheTrianglesAndSmoothedWhereShared) {
  Mesh mesh = FoldedQuad();
  mesh.RecalculateNormals();
  const auto& normals = mesh.GetNormals();
  ASSERT_EQ(4u, normals.size());
  EXPECT_NEAR(1.0f, normals[2].y, 1e-5f);   // only on the floor
  EXPECT_NEAR(1.0f, normals[3].z, 1e-5f);   // only on the wall
  // The fold edge leans halfway between the two faces.
  EXPECT_NEAR(glm::sqrt(0.5f), normals[0].y, 1e-5f);
  EXPECT_NEAR(glm::sqrt(0.5f), normals[0].z, 1e-5f);
}

TEST(Mesh, BoundsFollowTheVerticesWhenRecalculated) {
  Mesh mesh = FoldedQuad();
  mesh.RecalculateBounds();
  // Bounds are a centre and half sizes: x from 0 to 1 gives 0.5 and 0.5, and after the move to 3
  // below it gives 1.5 and 1.5.
  EXPECT_EQ((Bounds{{0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}}), mesh.GetBounds());
  mesh.SetVertex(1, {3, 0, 0});
  EXPECT_EQ(0.5f, mesh.GetBounds().center.x) << "bounds stay until recalculated";
  mesh.RecalculateBounds();
  EXPECT_EQ((Bounds{{1.5f, 0.5f, 0.5f}, {1.5f, 0.5f, 0.5f}}), mesh.GetBounds());
  // With no vertices there is no smallest or largest point, so the result falls back to default
  // bounds.
  mesh.SetVertices({});
  mesh.RecalculateBounds();
  EXPECT_EQ(Bounds{}, mesh.GetBounds());
}

TEST(Mesh, EveryChangeAndEveryCopyHasANewVersion) {
  Mesh mesh = FoldedQuad();
  uint64_t seen = mesh.GetVersion();
  // Compares with the last version seen and then remembers the current one, so each call reports
  // changes since the call before. A second call in a row must return false.
  auto changed = [&] {
    bool isNew = mesh.GetVersion() != seen;
    seen = mesh.GetVersion();
    return isNew;
  };
  mesh.SetVertex(0, {0, 0.5f, 0});
  EXPECT_TRUE(changed());
  mesh.SetColors({Color::Red(), Color::Red(), Color::Red(), Color::Red()});
  EXPECT_TRUE(changed());
  mesh.RecalculateNormals();
  EXPECT_TRUE(changed());
  EXPECT_FALSE(changed());

  Mesh copy(mesh);
  // Equal contents still get different versions, so a cache that goes by version cannot take the
  // copy for the original.
  EXPECT_NE(mesh.GetVersion(), copy.GetVersion());
  EXPECT_EQ(mesh.GetVertices(), copy.GetVertices());
  EXPECT_EQ(mesh.GetSubMeshes(), copy.GetSubMeshes());
  mesh = FoldedQuad();
  EXPECT_TRUE(changed());
  // Vertex 0 was raised to y = 0.5 above; finding it at the origin shows that the assignment
  // replaced the data as well as the version.
  EXPECT_EQ((Vector3{0, 0, 0}), mesh.GetVertices()[0]);
}

TEST(Mesh, SubMeshesAreIndexRangesInTheOrderAdded) {
  Mesh mesh;
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}});
  mesh.AddSubMesh({0, 2, 1});
  mesh.AddSubMesh({0, 1, 3});
  // Each range is a start and a count, so the second sub-mesh begins at 3, where the first one
  // ended.
  EXPECT_EQ((std::vector<SubMesh>{{0, 3}, {3, 3}}), mesh.GetSubMeshes());
  EXPECT_EQ((std::vector<uint32_t>{0, 2, 1, 0, 1, 3}), mesh.GetIndices());
  EXPECT_NO_THROW(mesh.Validate());
}

TEST(Mesh, ValidateNamesWhatDoesNotFit) {
  struct Case {
    const char* what;
    void (*spoil)(Mesh&);
  };
  // Each case breaks one rule on a mesh with four vertices and six indices. "index 5" is the
  // position in the list, where the value 9 is past the last vertex; sub-mesh 1 would run from 3
  // to 9; and bone 2 is out of range with two bind poses.
  const Case cases[] = {
      {"normals", [](Mesh& m) { m.SetNormals({{0, 1, 0}}); }},
      {"colors", [](Mesh& m) { m.SetColors({Color::White()}); }},
      {"index 5", [](Mesh& m) { m.SetIndices({0, 1, 2, 0, 1, 9}); }},
      {"sub-mesh 1", [](Mesh& m) { m.SetSubMeshes({{0, 3}, {3, 6}}); }},
      {"bone 2", [](Mesh& m) {
         m.SetBindPoses({Matrix4(1.0f), Matrix4(1.0f)});
         m.SetBoneWeights({{{0, 0, 0, 0}}, {{2, 0, 0, 0}}, {}, {}});
       }},
  };
  for (const Case& c : cases) {
    Mesh mesh = FoldedQuad();
    c.spoil(mesh);
    try {
      mesh.Validate();
      // Reached when Validate accepts the spoiled mesh; without it a missing exception would pass
      // unnoticed.
      ADD_FAILURE() << c.what << " passed";
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string::npos, std::string(error.what()).find(c.what)) << error.what();
    }
  }
}

}  // namespace
}  // namespace engine::test
