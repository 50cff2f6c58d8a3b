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

int TriggerGrid::CoordinateOf(uint64_t cell, int shift) {
  const auto field = static_cast<int32_t>((cell >> shift) & ((1u << 21) - 1));
  return field >= (1 << 20) ? field - (1 << 21) : field;
}

void TriggerGrid::SortIntoCells() {
  entries_.clear();
  int low[3] = {0, 0, 0};
  int high[3] = {-1, -1, -1};
  for (size_t i = 0; i < volumes_.size(); ++i) {
    const TriggerVolume& v = volumes_[i];
    const int x0 = CellOf(v.boundsMin.x), x1 = std::max(x0, LastCellOf(v.boundsMax.x));
    const int y0 = CellOf(v.boundsMin.y), y1 = std::max(y0, LastCellOf(v.boundsMax.y));
    const int z0 = CellOf(v.boundsMin.z), z1 = std::max(z0, LastCellOf(v.boundsMax.z));
    if (i == 0) {
      low[0] = x0, low[1] = y0, low[2] = z0, high[0] = x1, high[1] = y1, high[2] = z1;
    } else {
      low[0] = std::min(low[0], x0), low[1] = std::min(low[1], y0), low[2] = std::min(low[2], z0);
      high[0] = std::max(high[0], x1), high[1] = std::max(high[1], y1), high[2] = std::max(high[2], z1);
    }
    for (int x = x0; x <= x1; ++x) {
      for (int y = y0; y <= y1; ++y) {
        for (int z = z0; z <= z1; ++z) {
          const uint32_t first = (x == x0 ? 1u : 0u) | (y == y0 ? 2u : 0u) | (z == z0 ? 4u : 0u);
          entries_.push_back({CellKey(x, y, z), static_cast<uint32_t>(i), first});
        }
      }
    }
  }
  // The pair loop wants each cell's entries together, in volume order; which cell comes first
  // does not matter. Volumes spread over a field of not many more cells than entries (an arena)
  // are counted into place, stably; anything wider is sorted.
  const uint64_t width[3] = {static_cast<uint64_t>(high[0] - low[0] + 1), static_cast<uint64_t>(high[1] - low[1] + 1),
                             static_cast<uint64_t>(high[2] - low[2] + 1)};
  const uint64_t cells = width[0] * width[1] * width[2];
  if (cells > 4 * entries_.size() + 4096) {
    std::sort(entries_.begin(), entries_.end());
    return;
  }
  const auto placeOf = [&](uint64_t cell) {
    return ((static_cast<uint64_t>(CoordinateOf(cell, 42) - low[0]) * width[1] +
             static_cast<uint64_t>(CoordinateOf(cell, 21) - low[1])) *
                width[2] +
            static_cast<uint64_t>(CoordinateOf(cell, 0) - low[2]));
  };
  starts_.assign(cells + 1, 0);
  for (const Entry& entry : entries_) ++starts_[placeOf(entry.cell) + 1];
  for (size_t i = 1; i < starts_.size(); ++i) starts_[i] += starts_[i - 1];
  sorted_.resize(entries_.size());
  for (const Entry& entry : entries_) sorted_[starts_[placeOf(entry.cell)]++] = entry;
  entries_.swap(sorted_);
}

}  // namespace engine
