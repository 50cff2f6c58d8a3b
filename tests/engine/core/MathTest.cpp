/*
 * Checks the vector, rotation and matrix helpers and the seeded random generator. The rotation
 * tests turn a known axis and compare the resulting vector, so two quaternions of opposite sign
 * count as the same rotation. The matrix test also draws its inputs from the generator, with a
 * fixed seed, so a failing case comes back on the next run.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "support/VectorExpect.h"

namespace engine {
namespace {

TEST(Math, LookRotationTurnsForwardOntoTheDirection) {
  // Includes a half turn (0, 0, -1) and straight up (0, 1, 0), which is parallel to the y axis and
  // so gives no sideways direction when crossed with it.
  const Vector3 directions[] = {{1, 0, 0}, {0, 0, -1}, {1, 0, 1}, {0, 1, 0}, {0.3f, -0.5f, 0.8f}};
  for (const Vector3& d : directions) {
    Quaternion q = LookRotation(d);
    ExpectNear(q * Vector3(0, 0, 1), Normalized(d), 1e-5f);
  }
  ExpectNear(LookRotation({1, 0, 0}) * Vector3(0, 1, 0), {0, 1, 0}, 1e-5f);
  EXPECT_EQ(LookRotation({0, 0, 0}), Identity());
}

TEST(Math, NormalizedIsZeroAtOrBelowTheThreshold) {
  EXPECT_EQ(Normalized(Vector3(0.00001f, 0, 0)), Vector3(0));
  // Twice the length that still gave zero above, and now the result has full length.
  ExpectNear(Normalized(Vector3(0.00002f, 0, 0)), {1, 0, 0}, 1e-5f);
  ExpectNear(Normalized(Vector3(3, 4, 0)), {0.6f, 0.8f, 0}, 1e-5f);
}

TEST(Math, RotationLerpTakesTheShorterWayAndClamps) {
  Quaternion a = Euler({0, 10, 0});
  // Blending the raw components towards the negated quaternion would go the long way round;
  // halfway between 10 and 30 degrees must still be 20.
  Quaternion b = -Euler({0, 30, 0});  // same rotation, opposite sign
  ExpectNear(Lerp(a, b, 0.5f) * Vector3(0, 0, 1), Euler({0, 20, 0}) * Vector3(0, 0, 1), 1e-4f);
  ExpectNear(Lerp(a, b, 2.0f) * Vector3(0, 0, 1), Euler({0, 30, 0}) * Vector3(0, 0, 1), 1e-4f);
}

TEST(Math, EulerRoundTripsAndProjectOnPlane) {
  Vector3 angles(30, 45, 60);
  ExpectNear(EulerAngles(Euler(angles)), angles, 1e-3f);
  ExpectNear(Euler({0, 90, 0}) * Vector3(0, 0, 1), {1, 0, 0}, 1e-5f);
  ExpectNear(ProjectOnPlane({1, 2, 3}, {0, 1, 0}), {1, 0, 3}, 1e-5f);
  // The differences are 3, 4 and 0, so 9 + 16 = 25, with no square root taken.
  EXPECT_FLOAT_EQ(SqrDistance({1, 2, 3}, {4, 6, 3}), 25.0f);
}

// Bit for bit against glm's three products: zeros of either sign, tiny and huge values, infinities
// and NaNs (equal where both are NaN) in every input, unnormalised rotations too.
TEST(Math, TrsMatrixGivesTheBitsOfGlmsProduct) {
  const float inf = std::numeric_limits<float>::infinity();
  const float values[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, -2.0f, 0.70710677f, -0.70710677f, 1e-30f, -1e-30f,
                          1e-45f, 3e38f, -1e20f, inf, -inf, std::numeric_limits<float>::quiet_NaN()};
  constexpr int kPlain = 10;  // the values before the extremes
  Random random(11);
  auto pick = [&](int extremeOneIn) {
    // One draw in extremeOneIn picks from the whole table, the others from its first ten entries.
    const int last = random.Range(0, extremeOneIn) == 0 ? static_cast<int>(std::size(values)) : kPlain;
    // The upper bound is excluded, so two of the possible indices lie past the entries in use and
    // give a random float instead: 10 and 11 for plain draws.
    const int index = random.Range(0, last + 2);
    return index < last ? values[index] : random.Range(-3.0f, 3.0f);
  };
  // NaNs can differ in their bits, so they all map to one pattern; other values keep theirs, which
  // tells -0 from 0.
  auto bits = [](float f) { return std::isnan(f) ? 0x7fc00000u : std::bit_cast<uint32_t>(f); };
  int mismatches = 0;
  for (int i = 0; i < 200000 && mismatches < 5; ++i) {
    const Vector3 position(pick(40), pick(40), pick(40));
    Quaternion rotation(pick(60), pick(60), pick(60), pick(60));
    // About one rotation in four stays unnormalised.
    if (random.Range(0, 4) != 0) rotation = glm::normalize(rotation);
    const Vector3 scale(pick(40), pick(40), pick(40));
    const Matrix4 expected =
        glm::translate(Matrix4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(Matrix4(1.0f), scale);
    const Matrix4 actual = TrsMatrix(position, rotation, scale);
    for (int j = 0; j < 4; ++j) {
      for (int k = 0; k < 4; ++k) {
        if (bits(actual[j][k]) == bits(expected[j][k])) continue;
        ++mismatches;
        ADD_FAILURE() << "entry [" << j << "][" << k << "]: " << actual[j][k] << " against " << expected[j][k]
                      << " for position " << position.x << ' ' << position.y << ' ' << position.z << ", rotation "
                      << rotation.w << ' ' << rotation.x << ' ' << rotation.y << ' ' << rotation.z << ", scale "
                      << scale.x << ' ' << scale.y << ' ' << scale.z;
      }
    }
  }
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
  Random a(7), b(7);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.NextU64(), b.NextU64());
  Random r(3);
  for (int i = 0; i < 1000; ++i) {
    // The integer form leaves out its upper bound, while the float form may reach it.
    int v = r.Range(10000, 19999);
    EXPECT_GE(v, 10000);
    EXPECT_LT(v, 19999);
    float f = r.Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
  }
  EXPECT_EQ(r.Range(5, 5), 5);
}

}  // namespace
}  // namespace engine
