#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;

// Keeps upright shapes (capsules and spheres that never turn from a touch) from sinking into
// each other, the way Bullet's sequential impulses would: each step the touching pairs get
// normal impulses that take away approaching velocity (no bounce) and friction, split by
// inverse mass, over a fixed number of Gauss-Seidel passes that start from most of the
// impulses the same pair needed the step before (warm starting: a pressed crowd holds its
// shape). An overlap is closed by a fifth of its depth per step through a push that moves the
// bodies for this step only (Bullet's split impulse), never through their velocity, so bodies
// pushed apart come to rest. Pairs are solved in the order of their shapes' sequence numbers,
// so equal runs give equal results.
class UprightContacts {
 public:
  static constexpr uint32_t kNoBody = ~0u;  // a shape that never moves

  // x, y, z and a spare 0: the passes add and scale whole vectors at once, each lane with the
  // same arithmetic as a Vector3's component.
  using Lanes = float __attribute__((vector_size(16)));

  struct Body {
    Vector3 velocity{0.0f};     // in: before contacts (a kinematic body's own); out: after
    Vector3 push{0.0f};         // out: velocity that corrects this step's position only
    Vector3 axes{1.0f};         // 0 on a frozen axis
    float inverseMass = 0.0f;   // 0: kinematic, pushed by nothing
  };
  struct Shape {
    const Collider* collider = nullptr;
    uint64_t sequence = 0;  // orders the pairs
    Vector3 from{0.0f};     // the ends of its middle segment; equal for a sphere
    Vector3 to{0.0f};
    float radius = 0.0f;
    uint32_t body = kNoBody;
  };
  // May the two shapes touch at all (layers, ignored pairs)? Empty: every pair may.
  using PairFilter = std::function<bool(const Shape&, const Shape&)>;

  void Clear();
  uint32_t AddBody(const Body& body);
  void AddShape(const Shape& shape);
  void Solve(float seconds, const PairFilter& filter);

  const Body& GetBody(uint32_t index) const { return bodies_[index]; }
  const std::vector<Shape>& GetShapes() const { return shapes_; }
  size_t GetContactCount() const { return contacts_.size(); }

 private:
  // What the passes stream through, two cache lines; which pair it is stays apart, in next_.
  struct alignas(64) Contact {
    Lanes normal;               // points from b to a
    Lanes tangent;              // friction's direction
    Lanes normalA;              // how a unit impulse along the normal changes a's velocity
    Lanes normalB;              // ... and b's, the other way
    Lanes tangentA;
    Lanes tangentB;
    Lanes* a;                   // the bodies' velocities (the resting one's for a shape that never
    Lanes* b;                   // moves), straight into velocities_: no index arithmetic per pass
    float inverseEffectiveMass;
    float bias;                 // approaching speed allowed by a gap (negative)
    float normalImpulse;
    float frictionImpulse;
  };
  // Two shapes the walk found touching: small, so putting them in pair order moves little.
  struct Touch {
    uint32_t first;   // shapes, the lower sequence number first
    uint32_t second;
    Vector3 between;  // from the second's closest point to the first's
    float distanceSquared;
  };
  // A shape in the grid, with what the pair walk reads first packed beside it.
  struct Cell {
    int64_t key;  // row by row: x, then z
    int32_t x;
    int32_t z;
    float middleX;
    float middleZ;
    float reach;  // across the ground, from the middle
    uint32_t shape;
    bool operator<(const Cell& other) const { return key != other.key ? key < other.key : shape < other.shape; }
  };
  // An overlapping contact, packed for the push passes (most contacts only touch).
  struct Push {
    Lanes normal;
    Lanes normalA;
    Lanes normalB;
    Lanes* a;  // into pushed_, as a contact's into velocities_
    Lanes* b;
    float inverseEffectiveMass;
    float bias;
    float impulse;
  };
  struct Carried {
    uint64_t first;
    uint64_t second;
    float normalImpulse;
    float frictionImpulse;
  };

  void FindTouches(const PairFilter& filter);
  void SortCells(int32_t lowX, int32_t highX, int32_t lowZ, int32_t highZ);
  void RankShapes();
  void OrderTouches();
  void BuildContacts(float seconds);
  void SolvePushes();
  void TryCells(const Cell& x, const Cell& y, const PairFilter& filter);
  void TryPair(uint32_t x, uint32_t y, const PairFilter& filter);
  uint32_t BodyOf(const Shape& shape) const { return shape.body == kNoBody ? resting_ : shape.body; }

  std::vector<Body> bodies_;  // while solving, one more at the end: the resting one
  uint32_t resting_ = 0;
  std::vector<Shape> shapes_;
  std::vector<Lanes> velocities_;  // the bodies' while solving
  std::vector<Lanes> pushed_;
  // Kept between steps, so a steady step allocates nothing.
  std::vector<Cell> cells_;
  std::vector<Cell> sortedCells_;
  std::vector<Touch> touches_;  // in the order the walk found them
  std::vector<Touch> ordered_;  // in pair order
  std::vector<Contact> contacts_;  // in pair order
  std::vector<Push> pushes_;
  std::vector<uint32_t> bySequence_;  // shapes in sequence order; kept while it still holds
  std::vector<uint32_t> rank_;        // each shape's place in it
  std::vector<uint32_t> starts_;      // a counting sort's places
  std::vector<Carried> carried_;  // last step's impulses, in the contacts' order
  std::vector<Carried> next_;     // this step's pairs, carried into the next
};

}  // namespace engine
