#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;

// A collider's shape in world space, as the trigger search tests it.
struct TriggerVolume {
  enum class Kind : uint8_t { Sphere, Capsule, Box };
  Collider* collider = nullptr;
  Kind kind = Kind::Sphere;
  Vector3 from{0.0f};  // sphere and box: the centre; capsule: one end of its middle segment
  Vector3 to{0.0f};    // capsule: the other end
  float radius = 0.0f;
  Vector3 boundsMin{0.0f};
  Vector3 boundsMax{0.0f};
  bool trigger = false;
};

// Finds which pairs of volumes overlap, among those where at least one is a trigger: volumes
// go into a uniform grid of cells each step, and the pairs sharing a cell are tested exactly
// (spheres and capsules by segment distance; a pair with a box by the caller's test). Each pair
// is tested once, in the cell holding the low corner of the two bounds' overlap.
class TriggerGrid {
 public:
  explicit TriggerGrid(float cellSize = 2.0f) : cellSize_(cellSize) {}

  void Clear() { volumes_.clear(); }
  void Add(const TriggerVolume& volume) { volumes_.push_back(volume); }
  size_t GetVolumeCount() const { return volumes_.size(); }
  // filter(a, b): may the two take part in an overlap at all (layers, bodies, ignored pairs)?
  // boxTest(a, b): the exact test of a pair with a box. found(colliderA, colliderB): an overlap.
  // Called directly, not through std::function: the filter runs for every candidate pair.
  template <class Filter, class BoxTest, class Found>
  void FindOverlaps(Filter&& filter, BoxTest&& boxTest, Found&& found);

  // Exact tests of the round shapes; a sphere is a capsule whose segment is a point.
  static bool RoundShapesOverlap(const TriggerVolume& a, const TriggerVolume& b);

 private:
  struct Entry {
    uint64_t cell;  // its key, or its place in the field the volumes cover
    uint32_t volume;
    uint32_t first;  // bits: the cell is the volume's first along x (1), y (2), z (4)
    bool operator<(const Entry& other) const {
      return cell != other.cell ? cell < other.cell : volume < other.volume;
    }
  };
  // What the pair loop of one cell reads of a volume, packed together.
  struct Slot {
    Vector3 boundsMin;
    Vector3 boundsMax;
    uint32_t volume;
    uint32_t flags;  // the entry's first bits, and kTrigger
  };
  static constexpr uint32_t kTrigger = 8;
  // The cells a volume's bounds reach, along x, y and z.
  struct Span {
    int low[3];
    int high[3];
  };
  // f(x, y, z, first) for each cell of the span, x slowest.
  template <class F>
  static void ForEachCell(const Span& span, F&& f) {
    for (int x = span.low[0]; x <= span.high[0]; ++x) {
      for (int y = span.low[1]; y <= span.high[1]; ++y) {
        for (int z = span.low[2]; z <= span.high[2]; ++z) {
          f(x, y, z, (x == span.low[0] ? 1u : 0u) | (y == span.low[1] ? 2u : 0u) | (z == span.low[2] ? 4u : 0u));
        }
      }
    }
  }
  void SortIntoCells();
  uint64_t CellKey(int x, int y, int z) const;
  int CellOf(float coordinate) const;
  int LastCellOf(float coordinate) const;

  float cellSize_;
  std::vector<TriggerVolume> volumes_;
  // Kept between steps, so a steady step allocates nothing.
  std::vector<Span> spans_;
  std::vector<Entry> entries_;
  std::vector<uint32_t> starts_;  // per cell of the field: where its entries go
  std::vector<Slot> cell_;
};

template <class Filter, class BoxTest, class Found>
void TriggerGrid::FindOverlaps(Filter&& filter, BoxTest&& boxTest, Found&& found) {
  SortIntoCells();
  for (size_t begin = 0; begin < entries_.size();) {
    size_t end = begin + 1;
    while (end < entries_.size() && entries_[end].cell == entries_[begin].cell) ++end;
    cell_.clear();
    for (size_t i = begin; i < end; ++i) {
      const TriggerVolume& v = volumes_[entries_[i].volume];
      cell_.push_back({v.boundsMin, v.boundsMax, entries_[i].volume, entries_[i].first | (v.trigger ? kTrigger : 0u)});
    }
    // The callbacks cannot reach the grid: its lists are read once per cell, not per pair.
    const Slot* slots = cell_.data();
    const size_t count = cell_.size();
    const TriggerVolume* volumes = volumes_.data();
    for (size_t i = 0; i < count; ++i) {
      const Slot& a = slots[i];
      for (size_t j = i + 1; j < count; ++j) {
        const Slot& b = slots[j];
        // At least one a trigger, and tested only in the cell of the overlap's low corner (the
        // later first cell along each axis): once, however many cells they share.
        if ((a.flags | b.flags) != (7u | kTrigger)) continue;
        if (!(a.boundsMin.x <= b.boundsMax.x && b.boundsMin.x <= a.boundsMax.x && a.boundsMin.z <= b.boundsMax.z &&
              b.boundsMin.z <= a.boundsMax.z && a.boundsMin.y <= b.boundsMax.y && b.boundsMin.y <= a.boundsMax.y)) {
          continue;
        }
        const TriggerVolume& x = volumes[a.volume];
        const TriggerVolume& y = volumes[b.volume];
        if (!filter(x, y)) continue;
        const bool box = x.kind == TriggerVolume::Kind::Box || y.kind == TriggerVolume::Kind::Box;
        if (box ? boxTest(x, y) : RoundShapesOverlap(x, y)) found(*x.collider, *y.collider);
      }
    }
    begin = end;
  }
}

}  // namespace engine
