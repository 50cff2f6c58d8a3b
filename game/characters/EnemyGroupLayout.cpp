#include "game/characters/EnemyGroupLayout.h"

#include <algorithm>

namespace {

float Spread(float size, int index, int count) {
  const float fraction = count > 1 ? std::clamp(static_cast<float>(index) / static_cast<float>(count - 1), 0.0f, 1.0f)
                                   : 0.5f;
  return -size / 2.0f + size * fraction;
}

}  // namespace

std::vector<EnemyGroupCell> EnemyGroupLayout(const engine::Vector3& worldScale, float enemyRadius, float distance) {
  std::vector<EnemyGroupCell> cells;
  const float cell = enemyRadius + distance;
  if (!(cell > 0.0f)) return cells;
  const int columns = static_cast<int>(worldScale.x / cell);
  const int rows = static_cast<int>(worldScale.z / cell);
  if (columns < 1 || rows < 1) return cells;
  cells.reserve(static_cast<size_t>(columns) * static_cast<size_t>(rows));
  for (int j = 0; j < columns; ++j) {
    for (int i = 0; i < rows; ++i) {
      cells.push_back({j, i, engine::Vector3(Spread(worldScale.x, j, columns), 0.0f, Spread(worldScale.z, i, rows))});
    }
  }
  return cells;
}
