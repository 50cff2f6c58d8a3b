#pragma once
#include <cstdint>
#include <functional>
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
  // May the two take part in an overlap at all (layers, bodies, ignored pairs)?
  using PairFilter = std::function<bool(const TriggerVolume&, const TriggerVolume&)>;
  using BoxTest = std::function<bool(const TriggerVolume&, const TriggerVolume&)>;
  using Found = std::function<void(Collider&, Collider&)>;

  explicit TriggerGrid(float cellSize = 2.0f) : cellSize_(cellSize) {}

  void Clear() { volumes_.clear(); }
  void Add(const TriggerVolume& volume) { volumes_.push_back(volume); }
  size_t GetVolumeCount() const { return volumes_.size(); }
  void FindOverlaps(const PairFilter& filter, const BoxTest& boxTest, const Found& found);

  // Exact tests of the round shapes; a sphere is a capsule whose segment is a point.
  static bool RoundShapesOverlap(const TriggerVolume& a, const TriggerVolume& b);

 private:
  struct Entry {
    uint64_t cell;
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
    uint32_t first;
    bool trigger;
  };
  uint64_t CellKey(int x, int y, int z) const;
  int CellOf(float coordinate) const;
  int LastCellOf(float coordinate) const;

  float cellSize_;
  std::vector<TriggerVolume> volumes_;
  // Kept between steps, so a steady step allocates nothing.
  std::vector<Entry> entries_;
  std::vector<Slot> cell_;
};

}  // namespace engine
