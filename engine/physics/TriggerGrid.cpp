#include "engine/physics/TriggerGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Segments.h"

namespace engine {
namespace {

// Squared distance between the segments p1-q1 and p2-q2.
float SegmentDistanceSquared(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2) {
  float s = 0.0f;
  float t = 0.0f;
  ClosestPointsOfSegments(p1, q1, p2, q2, s, t);
  const Vector3 between = (p1 + (q1 - p1) * s) - (p2 + (q2 - p2) * t);
  return glm::dot(between, between);
}

}  // namespace

bool TriggerGrid::RoundShapesOverlap(const TriggerVolume& a, const TriggerVolume& b) {
  const Vector3 aTo = a.kind == TriggerVolume::Kind::Capsule ? a.to : a.from;
  const Vector3 bTo = b.kind == TriggerVolume::Kind::Capsule ? b.to : b.from;
  const float reach = a.radius + b.radius;
  return SegmentDistanceSquared(a.from, aTo, b.from, bTo) < reach * reach;
}

int TriggerGrid::CellOf(float coordinate) const {
  const float cell = std::floor(coordinate / cellSize_);
  return static_cast<int>(std::clamp(cell, -1048576.0f, 1048575.0f));
}

// The last cell bounds reach into: bounds that end right on a cell's edge only touch the next
// cell, and touching is no overlap (every exact test wants the shapes to go into each other), so
// a capsule standing on the floor with its top at a cell's edge fills one row of cells, not two.
int TriggerGrid::LastCellOf(float coordinate) const {
  const float scaled = coordinate / cellSize_;
  const float cell = std::floor(scaled);
  return static_cast<int>(std::clamp(cell == scaled ? cell - 1.0f : cell, -1048576.0f, 1048575.0f));
}

uint64_t TriggerGrid::CellKey(int x, int y, int z) const {
  constexpr uint64_t kMask = (1u << 21) - 1;
  return ((static_cast<uint64_t>(x) & kMask) << 42) | ((static_cast<uint64_t>(y) & kMask) << 21) |
         (static_cast<uint64_t>(z) & kMask);
}

void TriggerGrid::FindOverlaps(const PairFilter& filter, const BoxTest& boxTest, const Found& found) {
  entries_.clear();
  for (size_t i = 0; i < volumes_.size(); ++i) {
    const TriggerVolume& v = volumes_[i];
    const int x0 = CellOf(v.boundsMin.x), x1 = std::max(x0, LastCellOf(v.boundsMax.x));
    const int y0 = CellOf(v.boundsMin.y), y1 = std::max(y0, LastCellOf(v.boundsMax.y));
    const int z0 = CellOf(v.boundsMin.z), z1 = std::max(z0, LastCellOf(v.boundsMax.z));
    for (int x = x0; x <= x1; ++x) {
      for (int y = y0; y <= y1; ++y) {
        for (int z = z0; z <= z1; ++z) {
          const uint32_t first = (x == x0 ? 1u : 0u) | (y == y0 ? 2u : 0u) | (z == z0 ? 4u : 0u);
          entries_.push_back({CellKey(x, y, z), static_cast<uint32_t>(i), first});
        }
      }
    }
  }
  std::sort(entries_.begin(), entries_.end());
  for (size_t begin = 0; begin < entries_.size();) {
    size_t end = begin + 1;
    while (end < entries_.size() && entries_[end].cell == entries_[begin].cell) ++end;
    cell_.clear();
    for (size_t i = begin; i < end; ++i) {
      const TriggerVolume& v = volumes_[entries_[i].volume];
      cell_.push_back({v.boundsMin, v.boundsMax, entries_[i].volume, entries_[i].first, v.trigger});
    }
    for (size_t i = 0; i < cell_.size(); ++i) {
      const Slot& a = cell_[i];
      for (size_t j = i + 1; j < cell_.size(); ++j) {
        const Slot& b = cell_[j];
        if (!a.trigger && !b.trigger) continue;
        // Tested only in the cell of the overlap's low corner (the later first cell along each
        // axis): once, however many cells they share.
        if ((a.first | b.first) != 7u) continue;
        if (!(a.boundsMin.x <= b.boundsMax.x && b.boundsMin.x <= a.boundsMax.x && a.boundsMin.z <= b.boundsMax.z &&
              b.boundsMin.z <= a.boundsMax.z && a.boundsMin.y <= b.boundsMax.y && b.boundsMin.y <= a.boundsMax.y)) {
          continue;
        }
        const TriggerVolume& x = volumes_[a.volume];
        const TriggerVolume& y = volumes_[b.volume];
        if (!filter(x, y)) continue;
        const bool box = x.kind == TriggerVolume::Kind::Box || y.kind == TriggerVolume::Kind::Box;
        if (box ? boxTest(x, y) : RoundShapesOverlap(x, y)) found(*x.collider, *y.collider);
      }
    }
    begin = end;
  }
}

}  // namespace engine
