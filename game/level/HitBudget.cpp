/*
 * Estimates how many weapon hits a stretch of time can hold, so that storage can be set aside
 * beforehand. ReachOf measures the colliders, MostEnemiesInReach turns those sizes into a crowd
 * count, SwingTurnsPerSecond reads the swing from the animator, and MostHits combines the count
 * with the turns. Missing parts give zeros, which lead to smaller estimates rather than failures.
 */
#include "game/level/HitBudget.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/characters/ChainManager.h"
#include "game/characters/EnemyManager.h"
#include "game/characters/PlayerManager.h"

namespace {

// The largest axis is taken, by absolute value, so a mirrored or unevenly scaled object is
// measured at its widest and the estimate is not too low.
float LargestScale(const engine::Transform& transform) {
  const engine::Vector3 scale = transform.GetLossyScale();
  return std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

// The radius of the object's first capsule that is (or is not) a trigger, 0 when none.
float CapsuleRadius(const engine::GameObject& object, bool trigger) {
  for (const engine::CapsuleCollider* capsule : object.GetComponents<engine::CapsuleCollider>()) {
    if (capsule->IsTrigger() == trigger) return capsule->GetRadius() * LargestScale(object.GetTransform());
  }
  return 0.0f;
}

}  // namespace

// With a body radius of 0.5, a hero radius of 0.5, a weapon distance of 2 and weapon and trigger
// radii of 0.5 each, inner is 0.5, outer is 3.5, the ring is about 37.7, and the result is 44.
size_t MostEnemiesInReach(const HitReach& reach) {
  const float body = reach.enemyBodyRadius;
  // A body without size would make the division below meaningless.
  if (body <= 0.0f) return 0;
  // Enemy centres lie in a ring around the hero; every body there covers a disc no other body
  // overlaps, and discs cover at most pi / (2 sqrt 3) of the ring widened by a body's radius.
  const float touch = reach.weaponRadius + reach.enemyTriggerRadius;
  // Centres can come no closer than the hero's body allows, nor nearer than the weapon can touch;
  // the larger limit counts.
  const float inner = std::max(0.0f, std::max(reach.heroBodyRadius + body, reach.weaponDistance - touch) - body);
  const float outer = reach.weaponDistance + touch + body;
  const float ring = 3.14159265f * (outer * outer - inner * inner);
  return static_cast<size_t>(std::ceil(ring / (2.0f * std::sqrt(3.0f) * body * body)));
}

// For 4 enemies in reach and 1.5 turns, each can be hit ceil(1.5) + 1 = 3 times, 12 in all. If
// only 5 enemies exist and each dies in 2 hits, the limit falls to 10.
size_t MostHits(size_t enemies, size_t hitsToKill, size_t inReach, double turns) {
  const auto perEnemy = static_cast<size_t>(std::ceil(std::max(0.0, turns))) + 1;
  const size_t bySwing = inReach * perEnemy;
  return hitsToKill == 0 ? bySwing : std::min(bySwing, enemies * hitsToKill);
}

HitReach ReachOf(const PlayerManager& hero, const EnemyManager& enemy) {
  const ChainManager* chain = hero.GetGameObject().GetComponentInChildren<ChainManager>(true);
  const engine::SphereCollider* weapon = chain ? chain->GetGameObject().GetComponent<engine::SphereCollider>() : nullptr;
  // The zero body radius returned here makes MostEnemiesInReach answer 0.
  if (!weapon) return {};
  const engine::Transform& at = weapon->GetTransform();
  const engine::Vector3 offset = at.TransformPoint(weapon->GetCenter()) - hero.GetTransform().GetPosition();
  HitReach reach;
  // Height is left out because the ring is measured on the ground plane.
  reach.weaponDistance = std::sqrt(offset.x * offset.x + offset.z * offset.z);
  reach.weaponRadius = weapon->GetRadius() * LargestScale(at);
  reach.enemyTriggerRadius = CapsuleRadius(enemy.GetGameObject(), true);
  reach.enemyBodyRadius = CapsuleRadius(enemy.GetGameObject(), false);
  reach.heroBodyRadius = CapsuleRadius(hero.GetGameObject(), false);
  return reach;
}

double SwingTurnsPerSecond(PlayerManager& hero) {
  const engine::Animator* animator = hero.playerAnimator.Get();
  const ChainManager* chain = hero.GetGameObject().GetComponentInChildren<ChainManager>(true);
  const engine::Transform* pivot = chain ? chain->GetTransform().GetParent() : nullptr;
  if (!animator || !animator->GetController() || !pivot) return 0.0;
  std::string path;  // of the weapon's parent below the animator's object
  // Builds the path from the bottom up: a pivot Hand under Arm under the animator's object gives
  // "Arm/Hand", the form compared with the tracks' paths below.
  for (const engine::Transform* at = pivot; at && at != &animator->GetTransform(); at = at->GetParent()) {
    path = path.empty() ? at->GetGameObject().GetName() : at->GetGameObject().GetName() + "/" + path;
  }
  double seconds = 0.0;  // of the quickest turn
  for (const engine::AnimatorState& state : animator->GetController()->states) {
    const engine::AnimationClip* clip = state.clip.Get();
    // Skipping states without positive speed and length also keeps the divisions below from
    // dividing by zero.
    if (!clip || !clip->loop || state.speed <= 0.0f || clip->GetLength() <= 0.0f) continue;
    const bool turnsPivot = std::any_of(clip->tracks.begin(), clip->tracks.end(), [&](const engine::AnimationTrack& track) {
      return track.path == path && track.property == engine::AnimatedProperty::LocalEulerAngles;
    });
    const double turn = clip->GetLength() / state.speed;
    if (turnsPivot && (seconds == 0.0 || turn < seconds)) seconds = turn;
  }
  const float speed = hero.GetPlayerProbs().speed;
  // One pass of the clip counts as one turn: a 2 second clip at state speed 2 takes 1 second, so
  // an attack speed of 1.5 gives 1.5 turns a second.
  return seconds > 0.0 && speed > 0.0f ? speed / seconds : 0.0;
}
