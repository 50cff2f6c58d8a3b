#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

// The most enemies one level may make; a level file asking for more is broken, like a
// malformed one, instead of a load that runs for minutes or exhausts memory.
constexpr int64_t kMaxEnemiesPerLevel = 500;

// Where a block marker's enemies stand: a grid spread edge to edge over the marker's world
// scale in x and z, with radius + gap deciding how many fit.
struct EnemyGroupCell {
  int column = 0;
  int row = 0;
  engine::Vector3 offset{0.0f};  // from the marker's position; y is always 0
};

// How many cells the grid has, for any scale (huge, infinite or not a number: saturated or 0).
int64_t EnemyGroupCellCount(const engine::Vector3& worldScale, float enemyRadius, float distance);

// A block that fits a single column or row puts it on the marker's centre line, so the
// enemies still lie along the other axis. A grid of more than kMaxEnemiesPerLevel cells is
// never laid out: it is empty.
std::vector<EnemyGroupCell> EnemyGroupLayout(const engine::Vector3& worldScale, float enemyRadius, float distance);
