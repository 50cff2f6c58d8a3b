#include "engine/render/PrimitiveMesh.h"

#include <string>

#include <glm/gtx/component_wise.hpp>
#include <gtest/gtest.h>

namespace engine::test {
namespace {

// The sizes authors place objects by: a 40-scaled plane is a 40 x 40 floor, a capsule of
// scale 1 stands 2 high on its pivot at y = 1.
TEST(PrimitiveMesh, BuiltInShapesHaveTheirDocumentedBoundsAndUnitNormals) {
  struct Case {
    std::string name;
    Vector3 min, max;
  };
  const Case cases[] = {
      {"box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
      {"cylinder", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
      {"plane", {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto mesh = PrimitiveMesh::Build(c.name);
    ASSERT_TRUE(mesh);
    ASSERT_FALSE(mesh->GetIndices().empty());
    EXPECT_EQ(0u, mesh->GetIndices().size() % 3);
    EXPECT_NO_THROW(mesh->Validate());
    for (const Vector3& normal : mesh->GetNormals()) EXPECT_NEAR(1.0f, glm::length(normal), 1e-4f);
    EXPECT_LT(glm::compMax(glm::abs(mesh->GetBounds().GetMin() - c.min)), 1e-4f);
    EXPECT_LT(glm::compMax(glm::abs(mesh->GetBounds().GetMax() - c.max)), 1e-4f);
  }
}

TEST(PrimitiveMesh, CapsuleSidesAreStraightBetweenItsCaps) {
  auto mesh = PrimitiveMesh::Build("capsule");
  ASSERT_TRUE(mesh);
  // Every point of the body lies within 0.5 of the y axis segment from -0.5 to 0.5.
  for (const Vector3& position : mesh->GetVertices()) {
    Vector3 nearest(0.0f, glm::clamp(position.y, -0.5f, 0.5f), 0.0f);
    EXPECT_NEAR(0.5f, glm::length(position - nearest), 1e-4f);
  }
}

TEST(PrimitiveMesh, OtherNamesAreNotBuiltIn) {
  for (const char* name : {"", "Capsule", "Meshes/Hero", "quad"}) EXPECT_FALSE(PrimitiveMesh::Build(name)) << name;
}

}  // namespace
}  // namespace engine::test
