/*
 * Divides a marker's area into cells and spreads one position per cell over it, centred on zero.
 * Count and layout both rest on GridOf, so they agree on the grid.
 */
#include "game/characters/EnemyGroupLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

float Spread(float size, int index, int count) {
  // A single item sits in the middle, which also avoids dividing by zero. For size 10 and 5 items,
  // index 0 gives -5, index 1 gives -2.5 and index 4 gives 5.
  const float fraction = count > 1 ? std::clamp(static_cast<float>(index) / static_cast<float>(count - 1), 0.0f, 1.0f)
                                   : 0.5f;
  return -size / 2.0f + size * fraction;
}

struct Grid {
  double columns = 0.0;
  double rows = 0.0;
};

// Counted in doubles: a float scale beyond the int range must not be converted to int.
Grid GridOf(const engine::Vector3& worldScale, float enemyRadius, float distance) {
  // A 10 by 6 area with radius 1 and distance 1 has cells of 2, hence 5 columns and 3 rows.
  const double cell = static_cast<double>(enemyRadius) + static_cast<double>(distance);
  if (!(cell > 0.0)) return {};
  const double columns = std::trunc(worldScale.x / cell);
  const double rows = std::trunc(worldScale.z / cell);
  if (!(columns >= 1.0) || !(rows >= 1.0)) return {};  // not a number fails these too
  return {columns, rows};
}

}  // namespace

int64_t EnemyGroupCellCount(const engine::Vector3& worldScale, float enemyRadius, float distance) {
  const Grid grid = GridOf(worldScale, enemyRadius, distance);
  const double count = grid.columns * grid.rows;
  // Capped so that a huge or infinite product still converts to int64_t.
  constexpr double kSaturated = static_cast<double>(std::numeric_limits<int64_t>::max() / 2);
  return count < kSaturated ? static_cast<int64_t>(count) : static_cast<int64_t>(kSaturated);
}

std::vector<EnemyGroupCell> EnemyGroupLayout(const engine::Vector3& worldScale, float enemyRadius, float distance) {
  std::vector<EnemyGroupCell> cells;
  const int64_t count = EnemyGroupCellCount(worldScale, enemyRadius, distance);
  // Too many cells give an empty list, not a shortened one.
  if (count < 1 || count > kMaxEnemiesPerLevel) return cells;
  const Grid grid = GridOf(worldScale, enemyRadius, distance);
  const int columns = static_cast<int>(grid.columns);
  const int rows = static_cast<int>(grid.rows);
  cells.reserve(static_cast<size_t>(count));
  for (int j = 0; j < columns; ++j) {
    for (int i = 0; i < rows; ++i) {
      cells.push_back({j, i, engine::Vector3(Spread(worldScale.x, j, columns), 0.0f, Spread(worldScale.z, i, rows))});
    }
  }
  return cells;
}
