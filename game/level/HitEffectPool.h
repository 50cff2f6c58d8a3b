#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
class World;
}  // namespace engine

// The particle effects shown on struck enemies. Big crowds are hit many times a frame, so an
// effect whose time is up is put away and shown again for a later hit of the same template
// instead of being destroyed and cloned anew; so is one whose target is about to go. Filled at
// level start for the most hits a level can see, it clones only beyond that.
class HitEffectPool {
 public:
  // Plays a copy of the effect template at the target's position plus `offset`, carried by the
  // target, until `until` (game seconds).
  void Show(engine::World& world, const engine::ParticleSystem& effect, engine::Transform& target,
            const engine::Vector3& offset, double until);
  // Makes idle copies of the template until the pool keeps `count` of it, so that showing that
  // many at once takes nothing from the heap.
  void Fill(engine::World& world, const engine::ParticleSystem& effect, size_t count);
  // Puts away the effects whose time is up at `now`.
  void Collect(double now);
  // Puts away the effects shown on `target` before it is destroyed, which would take them along.
  void Release(const engine::Transform& target);

  size_t GetShownCount() const { return shown_.size(); }

 private:
  struct Effect {
    const engine::ParticleSystem* source = nullptr;
    engine::Ref<engine::GameObject> object;
    double until = 0.0;
  };
  engine::GameObject* Take(engine::World& world, const engine::ParticleSystem& effect);
  static engine::GameObject* Clone(engine::World& world, const engine::ParticleSystem& effect);
  void PutAway(Effect& effect);

  std::vector<Effect> shown_;
  std::vector<Effect> idle_;  // inactive, unparented
};
