#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/TriggerGrid.h"

namespace engine::testing {
namespace {

// Spheres and upright capsules on a half-unit lattice, so that many bounds end right on the
// edges of the grid's 2-unit cells; the grid must find exactly the pairs a test of every pair
// finds. Two in ten volumes are moved farOff along x and z.
void ExpectThePairsOfTestingEveryPair(float farOff) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> lattice(-12, 12);
  std::uniform_int_distribution<int> size(1, 4);
  std::vector<TriggerVolume> volumes(300);
  std::vector<std::vector<char>> colliders(volumes.size(), std::vector<char>(1));  // distinct addresses
  for (size_t i = 0; i < volumes.size(); ++i) {
    TriggerVolume& v = volumes[i];
    v.collider = reinterpret_cast<Collider*>(colliders[i].data());
    v.trigger = true;
    v.radius = 0.5f * static_cast<float>(size(random));
    v.from = 0.5f * Vector3(lattice(random), lattice(random), lattice(random));
    v.kind = i % 2 ? TriggerVolume::Kind::Capsule : TriggerVolume::Kind::Sphere;
    if (i % 10 < 2) v.from += Vector3(farOff, 0, farOff);
    v.to = v.kind == TriggerVolume::Kind::Capsule ? v.from + Vector3(0, 0.5f * static_cast<float>(size(random)), 0) : v.from;
    v.boundsMin = glm::min(v.from, v.to) - Vector3(v.radius);
    v.boundsMax = glm::max(v.from, v.to) + Vector3(v.radius);
  }
  std::set<std::pair<const Collider*, const Collider*>> expected;
  for (size_t i = 0; i < volumes.size(); ++i) {
    for (size_t j = i + 1; j < volumes.size(); ++j) {
      if (TriggerGrid::RoundShapesOverlap(volumes[i], volumes[j])) {
        expected.insert(std::minmax<const Collider*>(volumes[i].collider, volumes[j].collider));
      }
    }
  }
  ASSERT_GT(expected.size(), 100u);

  TriggerGrid grid;
  for (const TriggerVolume& v : volumes) grid.Add(v);
  std::multiset<std::pair<const Collider*, const Collider*>> found;
  grid.FindOverlaps([](const TriggerVolume&, const TriggerVolume&) { return true; },
                    [](const TriggerVolume&, const TriggerVolume&) { return false; },
                    [&](Collider& a, Collider& b) { found.insert(std::minmax<const Collider*>(&a, &b)); });
  EXPECT_EQ(std::set(found.begin(), found.end()), expected);
  EXPECT_EQ(found.size(), expected.size()) << "a pair was reported twice";
}

// Volumes in a small field of cells, and with a few far off (a field too wide to count through).
TEST(TriggerGrid, FindsTheSamePairsAsTestingEveryPairAlsoWithBoundsOnCellEdges) {
  for (const float farOff : {0.0f, 40000.0f}) {
    SCOPED_TRACE(farOff);
    ExpectThePairsOfTestingEveryPair(farOff);
  }
}

}  // namespace
}  // namespace engine::testing
