#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Math.h"

namespace engine {
namespace {

using Lanes = float __attribute__((vector_size(16)));  // a column's x, y, z, and w

Lanes Splat(float value) { return Lanes{value, value, value, value}; }
Lanes Column(const Vector3& v) { return Lanes{v.x, v.y, v.z, 0.0f}; }

}  // namespace

// glm's sums for each entry hold one product of an input with a one, or with another input, and
// zeros: a zero of the identity times an input. Here each sum keeps its zero terms, which give a
// zero result its sign (-0 only when all terms are -0), but not its products with ones, nor the
// terms that are exact zeros times zeros. With finite inputs the order of zeros does not matter.
Matrix4 TrsMatrix(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  const glm::mat3 r = glm::mat3_cast(rotation);
  // An infinity or NaN (or a sum that overflows) leaves the sum's difference NaN; glm's sums then
  // meet infinities times zeros, which only its own order reproduces.
  const Lanes sums = Column(position) + Column(scale) + Column(r[0]) + Column(r[1]) + Column(r[2]);
  const float sum = sums[0] + sums[1] + sums[2];
  if (!(sum - sum == 0.0f)) {
    return glm::translate(Matrix4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(Matrix4(1.0f), scale);
  }
  const Lanes zero = Splat(0.0f);
  const Lanes translation = Column(position) + zero;  // glm's translate adds the identity's zeros
  const Lanes translationZeros = translation * zero;
  // (translate * rotate)[j]: r[j], plus zeros of the column's other entries and of the translation.
  auto turned = [&](const Vector3& entries) {
    const Lanes column = Column(entries);
    const Lanes zeros = column * zero;
    return column + __builtin_shufflevector(zeros, zeros, 1, 2, 0, 3) +
           __builtin_shufflevector(zeros, zeros, 2, 0, 1, 3) + translationZeros;
  };
  const Lanes a0 = turned(r[0]), a1 = turned(r[1]), a2 = turned(r[2]);
  // Times scale: column j times scale[j], plus the others and the translation times its zeros;
  // the w lanes, +0 going in, come out as glm's zero of scale[j]'s sign.
  auto scaled = [&](const Lanes& own, const Lanes& other, const Lanes& third, float factor) {
    const Lanes zeros = Splat(0.0f * factor);
    return own * Splat(factor) + other * zeros + third * zeros + translation * zeros;
  };
  const Lanes columns[3] = {scaled(a0, a1, a2, scale.x), scaled(a1, a0, a2, scale.y), scaled(a2, a0, a1, scale.z)};
  Matrix4 m;
  for (int j = 0; j < 3; ++j) std::memcpy(&m[j], &columns[j], sizeof(Vector4));
  m[3] = Vector4(translation[0], translation[1], translation[2], 1.0f);
  return m;
}

}  // namespace engine
