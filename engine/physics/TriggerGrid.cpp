#include "engine/physics/TriggerGrid.h"

#include <algorithm>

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

// Beyond the cells' range and still a whole number in a float and an int.
constexpr float kFarthest = 4194304.0f;

// std::floor without the call into the maths library, the same for every value it keeps (the
// search does this six times per volume): truncation is one too high for a negative fraction.
// NaN (bounds that overlap nothing) goes to the lowest cell.
int Floor(float scaled) {
  const float kept = scaled > -kFarthest ? std::min(scaled, kFarthest) : -kFarthest;
  const int truncated = static_cast<int>(kept);
  return static_cast<float>(truncated) > kept ? truncated - 1 : truncated;
}

// Into the 21 bits each axis has in a cell key.
int KeptInRange(int cell) { return std::clamp(cell, -1048576, 1048575); }

}  // namespace

bool TriggerGrid::RoundShapesOverlap(const TriggerVolume& a, const TriggerVolume& b) {
  const Vector3 aTo = a.kind == TriggerVolume::Kind::Capsule ? a.to : a.from;
  const Vector3 bTo = b.kind == TriggerVolume::Kind::Capsule ? b.to : b.from;
  const float reach = a.radius + b.radius;
  return SegmentDistanceSquared(a.from, aTo, b.from, bTo) < reach * reach;
}

int TriggerGrid::CellOf(float coordinate) const { return KeptInRange(Floor(coordinate / cellSize_)); }

// The last cell bounds reach into: bounds that end right on a cell's edge only touch the next
// cell, and touching is no overlap (every exact test wants the shapes to go into each other), so
// a capsule standing on the floor with its top at a cell's edge fills one row of cells, not two.
int TriggerGrid::LastCellOf(float coordinate) const {
  const float scaled = coordinate / cellSize_;
  const int cell = Floor(scaled);
  return KeptInRange(static_cast<float>(cell) == scaled ? cell - 1 : cell);
}

uint64_t TriggerGrid::CellKey(int x, int y, int z) const {
  constexpr uint64_t kMask = (1u << 21) - 1;
  return ((static_cast<uint64_t>(x) & kMask) << 42) | ((static_cast<uint64_t>(y) & kMask) << 21) |
         (static_cast<uint64_t>(z) & kMask);
}

void TriggerGrid::SortIntoCells() {
  spans_.clear();
  size_t count = 0;
  int low[3] = {0, 0, 0};
  int high[3] = {-1, -1, -1};
  for (size_t i = 0; i < volumes_.size(); ++i) {
    const TriggerVolume& v = volumes_[i];
    Span span;
    span.low[0] = CellOf(v.boundsMin.x), span.high[0] = std::max(span.low[0], LastCellOf(v.boundsMax.x));
    span.low[1] = CellOf(v.boundsMin.y), span.high[1] = std::max(span.low[1], LastCellOf(v.boundsMax.y));
    span.low[2] = CellOf(v.boundsMin.z), span.high[2] = std::max(span.low[2], LastCellOf(v.boundsMax.z));
    for (int axis = 0; axis < 3; ++axis) {
      low[axis] = i == 0 ? span.low[axis] : std::min(low[axis], span.low[axis]);
      high[axis] = i == 0 ? span.high[axis] : std::max(high[axis], span.high[axis]);
    }
    count += static_cast<size_t>(span.high[0] - span.low[0] + 1) * static_cast<size_t>(span.high[1] - span.low[1] + 1) *
             static_cast<size_t>(span.high[2] - span.low[2] + 1);
    spans_.push_back(span);
  }
  // The pair loop wants each cell's entries together, in volume order; which cell comes first
  // does not matter. Volumes spread over a field of not many more cells than entries (an arena)
  // are counted into place, stably, a cell named by its place in the field; anything wider is
  // sorted by its key.
  const uint64_t width[3] = {static_cast<uint64_t>(high[0] - low[0] + 1), static_cast<uint64_t>(high[1] - low[1] + 1),
                             static_cast<uint64_t>(high[2] - low[2] + 1)};
  const uint64_t cells = width[0] * width[1] * width[2];
  entries_.clear();
  if (cells > 4 * count + 4096) {
    for (uint32_t i = 0; i < spans_.size(); ++i) {
      ForEachCell(spans_[i], [&](int x, int y, int z, uint32_t first) { entries_.push_back({CellKey(x, y, z), i, first}); });
    }
    std::sort(entries_.begin(), entries_.end());
    return;
  }
  const auto placeOf = [&](int x, int y, int z) {
    return (static_cast<uint64_t>(x - low[0]) * width[1] + static_cast<uint64_t>(y - low[1])) * width[2] +
           static_cast<uint64_t>(z - low[2]);
  };
  starts_.assign(cells + 1, 0);
  for (const Span& span : spans_) {
    ForEachCell(span, [&](int x, int y, int z, uint32_t) { ++starts_[placeOf(x, y, z) + 1]; });
  }
  for (size_t i = 1; i < starts_.size(); ++i) starts_[i] += starts_[i - 1];
  entries_.resize(count);
  for (uint32_t i = 0; i < spans_.size(); ++i) {
    ForEachCell(spans_[i], [&](int x, int y, int z, uint32_t first) {
      const uint64_t place = placeOf(x, y, z);
      entries_[starts_[place]++] = {place, i, first};
    });
  }
}

}  // namespace engine
