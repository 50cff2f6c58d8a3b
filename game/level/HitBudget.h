#pragma once
#include <cstddef>

// How many weapon hits can fall within a stretch of time, worked out from the weapon's reach, the
// enemies' sizes and the swing: what the hit effects shown at once are bounded by.
struct HitReach {
  float weaponDistance = 0.0f;      // horizontally from the hero's axis to the weapon's centre
  float weaponRadius = 0.0f;
  float enemyTriggerRadius = 0.0f;  // what the weapon must touch
  float enemyBodyRadius = 0.0f;     // what keeps enemies apart
  float heroBodyRadius = 0.0f;      // what keeps them off the hero
};

// Enemies whose triggers the circling weapon can touch, packed as tightly as their bodies allow.
size_t MostEnemiesInReach(const HitReach& reach);

// Hits over `turns` turns of the swing: each enemy in reach once a turn, plus the turn under way;
// an enemy no more often than it takes to kill it (`hitsToKill` 0: it never dies).
size_t MostHits(size_t enemies, size_t hitsToKill, size_t inReach, double turns);

class EnemyManager;
class PlayerManager;

// The reach of the hero's weapon against the given enemy; all zero when either lacks a collider.
HitReach ReachOf(const PlayerManager& hero, const EnemyManager& enemy);

// Turns a second of the hero's swing: the looping clip of its animator that turns the weapon's
// parent, at the hero's attack speed; 0 when there is none.
double SwingTurnsPerSecond(PlayerManager& hero);
