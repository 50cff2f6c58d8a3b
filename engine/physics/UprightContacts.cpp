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

int64_t CellOf(float coordinate, float size) {
  return static_cast<int64_t>(std::clamp(std::floor(coordinate / size), -1.0e9f, 1.0e9f));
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

Vector3 UprightContacts::VelocityOf(uint32_t body) const {
  return body == kNoBody ? Vector3(0.0f) : bodies_[body].velocity;
}

Vector3 UprightContacts::PushOf(uint32_t body) const { return body == kNoBody ? Vector3(0.0f) : bodies_[body].push; }

void UprightContacts::Apply(const Contact& contact, const Vector3& impulse, bool push) {
  for (auto [index, sign] : {std::pair{contact.a, 1.0f}, std::pair{contact.b, -1.0f}}) {
    if (index == kNoBody) continue;
    Body& body = bodies_[index];
    Vector3& velocity = push ? body.push : body.velocity;
    velocity += impulse * (sign * body.inverseMass) * body.axes;
  }
}

void UprightContacts::TryPair(const Shape& x, const Shape& y, float seconds, const PairFilter& filter) {
  if (x.body == y.body) return;  // parts of one body, or two that never move
  const Shape& a = x.sequence < y.sequence ? x : y;
  const Shape& b = x.sequence < y.sequence ? y : x;
  const float inverseA = a.body == kNoBody ? 0.0f : bodies_[a.body].inverseMass;
  const float inverseB = b.body == kNoBody ? 0.0f : bodies_[b.body].inverseMass;
  if (inverseA + inverseB <= 0.0f) return;
  float s = 0.0f;
  float t = 0.0f;
  ClosestPointsOfSegments(a.from, a.to, b.from, b.to, s, t);
  const Vector3 between = (a.from + (a.to - a.from) * s) - (b.from + (b.to - b.from) * t);
  const float distance = glm::length(between);
  const float gap = distance - (a.radius + b.radius);
  if (gap >= kContactMargin || !filter(a, b)) return;

  Contact contact{};
  contact.a = a.body;
  contact.b = b.body;
  contact.normal = distance > kDegenerateDistance ? between / distance : Vector3(1.0f, 0.0f, 0.0f);
  contact.inverseEffectiveMass = 1.0f / (inverseA + inverseB);
  if (gap > 0.0f) {
    contact.bias = -gap / seconds;  // may close the gap, no more
  } else {
    contact.pushBias = -gap * kErrorReduction / seconds;
  }
  const Vector3 relative = VelocityOf(a.body) - VelocityOf(b.body);
  const Vector3 sliding = relative - contact.normal * glm::dot(contact.normal, relative);
  const float slidingSquared = glm::dot(sliding, sliding);
  contact.tangent = slidingSquared > 1e-12f ? sliding / std::sqrt(slidingSquared) : Perpendicular(contact.normal);
  contact.first = a.sequence;
  contact.second = b.sequence;
  contacts_.push_back(contact);
}

void UprightContacts::FindContacts(float seconds, const PairFilter& filter) {
  contacts_.clear();
  cells_.clear();
  float size = 0.0f;
  for (const Shape& shape : shapes_) size = std::max(size, 2.0f * Reach(shape));
  size += kContactMargin;
  // Each shape sits in the cell of its middle; two shapes close enough to touch sit in the same
  // or neighbouring cells.
  for (uint32_t i = 0; i < shapes_.size(); ++i) {
    const Vector3 middle = Middle(shapes_[i]);
    cells_.push_back({CellKey(CellOf(middle.x, size), CellOf(middle.z, size)), i});
  }
  std::sort(cells_.begin(), cells_.end());
  for (size_t i = 0; i < cells_.size(); ++i) {
    const Shape& shape = shapes_[cells_[i].shape];
    for (size_t j = i + 1; j < cells_.size() && cells_[j].key == cells_[i].key; ++j) {
      TryPair(shape, shapes_[cells_[j].shape], seconds, filter);
    }
    // The neighbours ahead, so each pair of cells is looked at once.
    const Vector3 middle = Middle(shape);
    const int64_t x = CellOf(middle.x, size);
    const int64_t z = CellOf(middle.z, size);
    constexpr int64_t kAhead[4][2] = {{1, -1}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& [dx, dz] : kAhead) {
      const int64_t key = CellKey(x + dx, z + dz);
      auto it = std::lower_bound(cells_.begin(), cells_.end(), Cell{key, 0});
      for (; it != cells_.end() && it->key == key; ++it) TryPair(shape, shapes_[it->shape], seconds, filter);
    }
  }
  std::sort(contacts_.begin(), contacts_.end(), [](const Contact& x, const Contact& y) {
    return x.first != y.first ? x.first < y.first : x.second < y.second;
  });
}

// Both lists are sorted by pair, so one walk finds the pairs that touched last step too.
void UprightContacts::WarmStart() {
  auto last = carried_.begin();
  for (Contact& c : contacts_) {
    while (last != carried_.end() && (last->first < c.first || (last->first == c.first && last->second < c.second))) {
      ++last;
    }
    if (last == carried_.end()) break;
    if (last->first != c.first || last->second != c.second) continue;
    c.normalImpulse = kWarmStart * last->normalImpulse;
    c.frictionImpulse = kWarmStart * last->frictionImpulse;
    Apply(c, c.normal * c.normalImpulse + c.tangent * c.frictionImpulse, false);
  }
}

void UprightContacts::Solve(float seconds, const PairFilter& filter) {
  for (Body& body : bodies_) body.push = Vector3(0.0f);
  FindContacts(seconds, filter);
  WarmStart();
  for (int pass = 0; pass < kIterations; ++pass) {
    for (Contact& c : contacts_) {
      const float approach = glm::dot(c.normal, VelocityOf(c.a) - VelocityOf(c.b));
      const float total = std::max(c.normalImpulse + (c.bias - approach) * c.inverseEffectiveMass, 0.0f);
      Apply(c, c.normal * (total - c.normalImpulse), false);
      c.normalImpulse = total;
    }
    for (Contact& c : contacts_) {
      const float limit = kFriction * c.normalImpulse;
      const float slide = glm::dot(c.tangent, VelocityOf(c.a) - VelocityOf(c.b));
      const float total = std::clamp(c.frictionImpulse - slide * c.inverseEffectiveMass, -limit, limit);
      Apply(c, c.tangent * (total - c.frictionImpulse), false);
      c.frictionImpulse = total;
    }
  }
  for (int pass = 0; pass < kIterations; ++pass) {
    for (Contact& c : contacts_) {
      if (c.pushBias == 0.0f) continue;
      const float approach = glm::dot(c.normal, PushOf(c.a) - PushOf(c.b));
      const float total = std::max(c.pushImpulse + (c.pushBias - approach) * c.inverseEffectiveMass, 0.0f);
      Apply(c, c.normal * (total - c.pushImpulse), true);
      c.pushImpulse = total;
    }
  }
  carried_.clear();
  for (const Contact& c : contacts_) carried_.push_back({c.first, c.second, c.normalImpulse, c.frictionImpulse});
}

}  // namespace engine
