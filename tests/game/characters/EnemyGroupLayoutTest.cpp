/*
 * Checks the grid of offsets computed from a block's scale, an enemy radius and a gap. The table
 * gives the expected column and row offsets, and one loop compares their cross product with the
 * returned cells.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/characters/EnemyGroupLayout.h"

namespace {

// Empty `xs` and `zs` mean that no cells are expected.
struct LayoutCase {
  const char* name;
  engine::Vector3 scale;
  float radius;
  float gap;
  std::vector<float> xs;  // distinct column offsets, in order
  std::vector<float> zs;  // distinct row offsets, in order
};

TEST(EnemyGroupLayoutTest, GridSpreadsEdgeToEdgeColumnByColumn) {
  // The expected counts fit a cell of radius + gap = 0.75: 3 / 0.75 gives 4, 0.8 gives one and 0.7
  // none. Four then spread from -1.5 to 1.5 in steps of 1.
  const std::vector<LayoutCase> cases = {
      {"4x4 block", {3, 1, 3}, 0.5f, 0.25f, {-1.5f, -0.5f, 0.5f, 1.5f}, {-1.5f, -0.5f, 0.5f, 1.5f}},
      {"narrower than a cell", {0.7f, 1, 3}, 0.5f, 0.25f, {}, {}},
      {"shallower than a cell", {3, 1, 0.7f}, 0.5f, 0.25f, {}, {}},
      {"one column lies on the centre line", {0.8f, 1, 3}, 0.5f, 0.25f, {0.0f}, {-1.5f, -0.5f, 0.5f, 1.5f}},
      {"one row lies on the centre line", {1.5f, 1, 1}, 0.5f, 0.25f, {-0.75f, 0.75f}, {0.0f}},
      {"no room per enemy", {3, 1, 3}, 0.0f, 0.0f, {}, {}},
  };
  for (const auto& c : cases) {
    auto cells = EnemyGroupLayout(c.scale, c.radius, c.gap);
    // Must be fatal, because the loops below index `cells` by the expected count.
    ASSERT_EQ(cells.size(), c.xs.size() * c.zs.size()) << c.name;
    size_t k = 0;
    for (size_t j = 0; j < c.xs.size(); ++j) {
      for (size_t i = 0; i < c.zs.size(); ++i, ++k) {
        EXPECT_EQ(cells[k].column, static_cast<int>(j)) << c.name;
        EXPECT_EQ(cells[k].row, static_cast<int>(i)) << c.name;
        EXPECT_NEAR(cells[k].offset.x, c.xs[j], 1e-5f) << c.name;
        EXPECT_EQ(cells[k].offset.y, 0.0f) << c.name;
        EXPECT_NEAR(cells[k].offset.z, c.zs[i], 1e-5f) << c.name;
      }
    }
  }
}

}  // namespace
