#pragma once
#include <vector>

#include "engine/core/Math.h"

// Where a block marker's enemies stand: a grid spread edge to edge over the marker's world
// scale in x and z, with radius + gap deciding how many fit.
struct EnemyGroupCell {
  int column = 0;
  int row = 0;
  engine::Vector3 offset{0.0f};  // from the marker's position; y is always 0
};

// A block that fits a single column or row puts it on the marker's centre line, so the
// enemies still lie along the other axis.
std::vector<EnemyGroupCell> EnemyGroupLayout(const engine::Vector3& worldScale, float enemyRadius, float distance);
