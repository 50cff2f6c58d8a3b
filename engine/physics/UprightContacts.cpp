#include "engine/physics/UprightContacts.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Segments.h"

namespace engine {
namespace {

// Bullet's defaults, so a crowd moves as it did when Bullet solved it.
constexpr int kIterations = 10;
constexpr float kErrorReduction = 0.2f;        // of the overlap closed per step
constexpr float kContactMargin = 0.02f;        // shapes this close already touch
constexpr float kFriction = 0.5f * 0.5f;       // both sides' 0.5, combined as Bullet does
constexpr float kWarmStart = 0.85f;            // of last step's impulses a pair starts from
constexpr float kDegenerateDistance = 1e-6f;   // centres this close give no direction

int32_t CellOf(float coordinate, float size) {
  return static_cast<int32_t>(std::clamp(std::floor(coordinate / size), -1.0e9f, 1.0e9f));
}

int64_t CellKey(int64_t x, int64_t z) { return x * (int64_t{1} << 32) + z; }

Vector3 Middle(const UprightContacts::Shape& shape) { return 0.5f * (shape.from + shape.to); }

// How far the shape reaches from its middle across the ground.
float Reach(const UprightContacts::Shape& shape) {
  const Vector3 half = 0.5f * (shape.to - shape.from);
  return shape.radius + std::sqrt(half.x * half.x + half.z * half.z);
}

// Any direction at right angles to the normal: friction needs one when nothing slides.
Vector3 Perpendicular(const Vector3& n) {
  const Vector3 other = std::abs(n.y) < 0.9f ? Vector3(0.0f, 1.0f, 0.0f) : Vector3(1.0f, 0.0f, 0.0f);
  return glm::normalize(glm::cross(n, other));
}

UprightContacts::Lanes ToLanes(const Vector3& v) { return UprightContacts::Lanes{v.x, v.y, v.z, 0.0f}; }

// Summed as glm::dot sums a Vector3's products.
float Dot(UprightContacts::Lanes x, UprightContacts::Lanes y) {
  const UprightContacts::Lanes product = x * y;
  return product[0] + product[1] + product[2];
}

bool Before(uint64_t first, uint64_t second, uint64_t otherFirst, uint64_t otherSecond) {
  return first != otherFirst ? first < otherFirst : second < otherSecond;
}

}  // namespace

void UprightContacts::Clear() {
  bodies_.clear();
  shapes_.clear();
}

uint32_t UprightContacts::AddBody(const Body& body) {
  bodies_.push_back(body);
  return static_cast<uint32_t>(bodies_.size() - 1);
}

void UprightContacts::AddShape(const Shape& shape) { shapes_.push_back(shape); }

void UprightContacts::TryPair(uint32_t x, uint32_t y, const PairFilter& filter) {
  if (shapes_[x].body == shapes_[y].body) return;  // parts of one body, or two that never move
  if (shapes_[y].sequence < shapes_[x].sequence) std::swap(x, y);
  const Shape& a = shapes_[x];
  const Shape& b = shapes_[y];
  if (bodies_[BodyOf(a)].inverseMass + bodies_[BodyOf(b)].inverseMass <= 0.0f) return;
  float s = 0.0f;
  float t = 0.0f;
  ClosestPointsOfSegments(a.from, a.to, b.from, b.to, s, t);
  const Vector3 between = (a.from + (a.to - a.from) * s) - (b.from + (b.to - b.from) * t);
  const float reach = a.radius + b.radius + kContactMargin;
  const float distanceSquared = glm::dot(between, between);
  if (distanceSquared >= reach * reach || (filter && !filter(a, b))) return;
  touches_.push_back({x, y, between, distanceSquared});
}

void UprightContacts::TryCells(const Cell& x, const Cell& y, const PairFilter& filter) {
  const float dx = x.middleX - y.middleX;
  const float dz = x.middleZ - y.middleZ;
  const float reach = x.reach + y.reach + kContactMargin;
  if (dx * dx + dz * dz >= reach * reach) return;  // too far apart across the ground
  TryPair(x.shape, y.shape, filter);
}

// Each shape sits in the cell of its middle, the cells being wider than any two shapes reach, so
// shapes that touch sit in the same or neighbouring cells. The cells are sorted row by row; a
// walk pairs each cell with itself, the next one in its row and three in the row ahead, whose
// place only moves forward.
void UprightContacts::FindTouches(const PairFilter& filter) {
  touches_.clear();
  cells_.clear();
  float size = 0.0f;
  for (const Shape& shape : shapes_) size = std::max(size, 2.0f * Reach(shape));
  size += kContactMargin;
  int32_t lowX = 0, highX = 0, lowZ = 0, highZ = 0;
  for (uint32_t i = 0; i < shapes_.size(); ++i) {
    const Vector3 middle = Middle(shapes_[i]);
    const int32_t x = CellOf(middle.x, size);
    const int32_t z = CellOf(middle.z, size);
    lowX = i == 0 ? x : std::min(lowX, x), highX = i == 0 ? x : std::max(highX, x);
    lowZ = i == 0 ? z : std::min(lowZ, z), highZ = i == 0 ? z : std::max(highZ, z);
    cells_.push_back({CellKey(x, z), x, z, middle.x, middle.z, Reach(shapes_[i]), i});
  }
  SortCells(lowX, highX, lowZ, highZ);
  const size_t count = cells_.size();
  size_t ahead = 0;
  const auto pairWith = [&](size_t begin, size_t end, size_t from, int64_t last) {
    for (size_t j = from; j < count && cells_[j].key <= last; ++j) {
      for (size_t i = begin; i < end; ++i) TryCells(cells_[i], cells_[j], filter);
    }
  };
  for (size_t begin = 0; begin < count;) {
    const Cell& cell = cells_[begin];
    size_t end = begin + 1;
    while (end < count && cells_[end].key == cell.key) ++end;
    for (size_t i = begin; i < end; ++i) {
      for (size_t j = i + 1; j < end; ++j) TryCells(cells_[i], cells_[j], filter);
    }
    pairWith(begin, end, end, CellKey(cell.x, int64_t{cell.z} + 1));
    const int64_t rowAhead = CellKey(int64_t{cell.x} + 1, int64_t{cell.z} - 1);
    while (ahead < count && cells_[ahead].key < rowAhead) ++ahead;
    pairWith(begin, end, ahead, CellKey(int64_t{cell.x} + 1, int64_t{cell.z} + 1));
    begin = end;
  }
}

// Into key order, shapes of one cell by index. A crowd covers a field of not many more cells than
// shapes: counted into place (stable, and the cells come in shape order); a wider spread is sorted.
void UprightContacts::SortCells(int32_t lowX, int32_t highX, int32_t lowZ, int32_t highZ) {
  const uint64_t columns = static_cast<uint64_t>(int64_t{highZ} - lowZ + 1);
  const uint64_t field = static_cast<uint64_t>(int64_t{highX} - lowX + 1) * columns;
  if (cells_.empty() || field > 4 * cells_.size() + 4096) {
    std::sort(cells_.begin(), cells_.end());
    return;
  }
  const auto placeOf = [&](const Cell& cell) {
    return static_cast<uint64_t>(int64_t{cell.x} - lowX) * columns + static_cast<uint64_t>(int64_t{cell.z} - lowZ);
  };
  starts_.assign(field + 1, 0);
  for (const Cell& cell : cells_) ++starts_[placeOf(cell) + 1];
  for (size_t i = 1; i < starts_.size(); ++i) starts_[i] += starts_[i - 1];
  sortedCells_.resize(cells_.size());
  for (const Cell& cell : cells_) sortedCells_[starts_[placeOf(cell)]++] = cell;
  cells_.swap(sortedCells_);
}

// The shapes come in the same order step after step, so last step's sequence order mostly holds.
void UprightContacts::RankShapes() {
  const size_t count = shapes_.size();
  bool holds = bySequence_.size() == count;
  for (size_t k = 0; holds && k < count; ++k) {
    holds = bySequence_[k] < count &&
            (k == 0 || shapes_[bySequence_[k - 1]].sequence < shapes_[bySequence_[k]].sequence);
  }
  if (!holds) {
    bySequence_.resize(count);
    for (uint32_t i = 0; i < count; ++i) bySequence_[i] = i;
    std::sort(bySequence_.begin(), bySequence_.end(),
              [this](uint32_t x, uint32_t y) { return shapes_[x].sequence < shapes_[y].sequence; });
  }
  rank_.resize(count);
  for (uint32_t k = 0; k < count; ++k) rank_[bySequence_[k]] = k;
}

// Into the order of the pairs' sequence numbers: counted out by the first shape's place, then
// sorted by the second within each first, which touches only a few others.
void UprightContacts::OrderTouches() {
  RankShapes();
  starts_.assign(shapes_.size() + 1, 0);
  for (const Touch& touch : touches_) ++starts_[rank_[touch.first] + 1];
  for (size_t i = 1; i < starts_.size(); ++i) starts_[i] += starts_[i - 1];
  ordered_.resize(touches_.size());
  for (const Touch& touch : touches_) ordered_[starts_[rank_[touch.first]]++] = touch;  // each start moves to its end
  size_t begin = 0;
  for (size_t r = 0; r < shapes_.size(); ++r) {
    const auto from = ordered_.begin() + static_cast<std::ptrdiff_t>(begin);
    const auto to = ordered_.begin() + static_cast<std::ptrdiff_t>(starts_[r]);
    if (to - from > 1) {
      std::sort(from, to, [this](const Touch& x, const Touch& y) { return rank_[x.second] < rank_[y.second]; });
    }
    begin = starts_[r];
  }
}

// The contacts in pair order, each starting from most of what the same pair needed last step
// (both lists are in pair order, so one walk finds them), and the overlapping ones' pushes.
void UprightContacts::BuildContacts(float seconds) {
  contacts_.clear();
  pushes_.clear();
  next_.clear();
  auto last = carried_.cbegin();
  for (const Touch& touch : ordered_) {
    const Shape& a = shapes_[touch.first];
    const Shape& b = shapes_[touch.second];
    Contact c{};
    const uint32_t indexA = BodyOf(a);
    const uint32_t indexB = BodyOf(b);
    c.a = &velocities_[indexA];
    c.b = &velocities_[indexB];
    const Body& bodyA = bodies_[indexA];
    const Body& bodyB = bodies_[indexB];
    const float distance = std::sqrt(touch.distanceSquared);
    const float gap = distance - (a.radius + b.radius);
    const Vector3 normal = distance > kDegenerateDistance ? touch.between / distance : Vector3(1.0f, 0.0f, 0.0f);
    c.inverseEffectiveMass = 1.0f / (bodyA.inverseMass + bodyB.inverseMass);
    float pushBias = 0.0f;  // separating push wanted by an overlap
    if (gap > 0.0f) {
      c.bias = -gap / seconds;  // may close the gap, no more
    } else {
      pushBias = -gap * kErrorReduction / seconds;
    }
    const Vector3 relative = bodyA.velocity - bodyB.velocity;
    const Vector3 sliding = relative - normal * glm::dot(normal, relative);
    const float slidingSquared = glm::dot(sliding, sliding);
    const Vector3 tangent = slidingSquared > 1e-12f ? sliding / std::sqrt(slidingSquared) : Perpendicular(normal);
    const Vector3 byA = bodyA.inverseMass * bodyA.axes;
    const Vector3 byB = bodyB.inverseMass * bodyB.axes;
    c.normal = ToLanes(normal);
    c.tangent = ToLanes(tangent);
    c.normalA = ToLanes(normal * byA);
    c.normalB = ToLanes(normal * byB);
    c.tangentA = ToLanes(tangent * byA);
    c.tangentB = ToLanes(tangent * byB);
    while (last != carried_.cend() && Before(last->first, last->second, a.sequence, b.sequence)) ++last;
    if (last != carried_.cend() && last->first == a.sequence && last->second == b.sequence) {
      c.normalImpulse = kWarmStart * last->normalImpulse;
      c.frictionImpulse = kWarmStart * last->frictionImpulse;
      *c.a += c.normalA * c.normalImpulse + c.tangentA * c.frictionImpulse;
      *c.b -= c.normalB * c.normalImpulse + c.tangentB * c.frictionImpulse;
    }
    if (pushBias != 0.0f) {
      pushes_.push_back({c.normal, c.normalA, c.normalB, &pushed_[indexA], &pushed_[indexB], c.inverseEffectiveMass,
                         pushBias, 0.0f});
    }
    contacts_.push_back(c);
    next_.push_back({a.sequence, b.sequence, 0.0f, 0.0f});
  }
}

// In the contacts' order, as the passes would meet them; those without an overlap push nothing.
void UprightContacts::SolvePushes() {
  for (int pass = 0; pass < kIterations && !pushes_.empty(); ++pass) {
    for (Push& p : pushes_) {
      Lanes& a = *p.a;
      Lanes& b = *p.b;
      const float total = std::max(p.impulse + (p.bias - Dot(p.normal, a - b)) * p.inverseEffectiveMass, 0.0f);
      const float change = total - p.impulse;
      p.impulse = total;
      a += p.normalA * change;
      b -= p.normalB * change;
    }
  }
}

void UprightContacts::Solve(float seconds, const PairFilter& filter) {
  resting_ = static_cast<uint32_t>(bodies_.size());
  Body resting;
  resting.axes = Vector3(0.0f);
  bodies_.push_back(resting);
  velocities_.clear();
  for (const Body& body : bodies_) velocities_.push_back(ToLanes(body.velocity));
  pushed_.assign(bodies_.size(), Lanes{});
  FindTouches(filter);
  OrderTouches();
  BuildContacts(seconds);
  for (int pass = 0; pass < kIterations; ++pass) {
    for (Contact& c : contacts_) {
      Lanes& a = *c.a;
      Lanes& b = *c.b;
      const float total =
          std::max(c.normalImpulse + (c.bias - Dot(c.normal, a - b)) * c.inverseEffectiveMass, 0.0f);
      const float change = total - c.normalImpulse;
      c.normalImpulse = total;
      a += c.normalA * change;
      b -= c.normalB * change;
    }
    for (Contact& c : contacts_) {
      Lanes& a = *c.a;
      Lanes& b = *c.b;
      const float limit = kFriction * c.normalImpulse;
      const float total =
          std::clamp(c.frictionImpulse - Dot(c.tangent, a - b) * c.inverseEffectiveMass, -limit, limit);
      const float change = total - c.frictionImpulse;
      c.frictionImpulse = total;
      a += c.tangentA * change;
      b -= c.tangentB * change;
    }
  }
  SolvePushes();
  bodies_.pop_back();
  for (size_t i = 0; i < bodies_.size(); ++i) {
    bodies_[i].velocity = Vector3(velocities_[i][0], velocities_[i][1], velocities_[i][2]);
    bodies_[i].push = Vector3(pushed_[i][0], pushed_[i][1], pushed_[i][2]);
  }
  carried_.swap(next_);
  for (size_t k = 0; k < contacts_.size(); ++k) {
    carried_[k].normalImpulse = contacts_[k].normalImpulse;
    carried_[k].frictionImpulse = contacts_[k].frictionImpulse;
  }
}

}  // namespace engine
