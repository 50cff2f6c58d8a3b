/*
 * Keeps copies of particle effects in two lists, shown and idle, and moves them between the two
 * instead of destroying them. Fill makes idle copies ahead of time, Show takes one or clones a new
 * one, and Collect and Release return copies to the idle list. Copies are matched to their
 * template by address, so the same template object must be passed each time.
 */
#include "game/level/HitEffectPool.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/render/ParticleSystem.h"

engine::GameObject* HitEffectPool::Take(engine::World& world, const engine::ParticleSystem& effect) {
  for (size_t i = idle_.size(); i-- > 0;) {
    // An entry whose object is gone is passed over here and dropped by the next Collect.
    if (idle_[i].source != &effect || !idle_[i].object) continue;
    engine::GameObject* kept = idle_[i].object.Get();
    idle_.erase(idle_.begin() + static_cast<std::ptrdiff_t>(i));
    return kept;
  }
  return Clone(world, effect);
}

engine::GameObject* HitEffectPool::Clone(engine::World& world, const engine::ParticleSystem& effect) {
  return engine::Instantiate(world, effect.GetGameObject(), engine::Vector3(0.0f), engine::Identity());
}

// Counts both shown and idle copies of the template: for a count of 10 with 4 idle and 2 shown, it
// makes 4 more. Calling it again with the same count adds nothing while those copies last.
void HitEffectPool::Fill(engine::World& world, const engine::ParticleSystem& effect, size_t count) {
  auto kept = [&](const std::vector<Effect>& list) {
    return std::count_if(list.begin(), list.end(), [&](const Effect& each) { return each.source == &effect; });
  };
  const auto have = static_cast<size_t>(kept(idle_) + kept(shown_));
  // Either list may come to hold every effect kept.
  const size_t all = idle_.size() + shown_.size() + (count - std::min(count, have));
  idle_.reserve(all);
  shown_.reserve(all);
  for (size_t i = have; i < count; ++i) {
    engine::GameObject* made = Clone(world, effect);
    if (!made) return;
    made->SetActive(false);
    idle_.push_back({&effect, made, 0.0});
  }
}

void HitEffectPool::Show(engine::World& world, const engine::ParticleSystem& effect, engine::Transform& target,
                         const engine::Vector3& offset, double until) {
  engine::GameObject* made = Take(world, effect);
  if (!made) return;
  engine::Transform& transform = made->GetTransform();
  // A reused copy still has the transform of its last showing, so scale, position and rotation are
  // all set again.
  transform.SetLocalScale(effect.GetTransform().GetLocalScale());
  transform.SetPositionAndRotation(target.GetPosition() + offset, engine::Identity());
  transform.SetParent(&target, true);
  // Idle copies are inactive, so the active state is taken back from the template before playing.
  made->SetActive(effect.GetGameObject().IsActiveSelf());
  if (auto* particles = made->GetComponent<engine::ParticleSystem>()) particles->Play();
  shown_.push_back({&effect, made, until});
}

// Unparenting keeps the copy from going with its old target. The caller must take the entry out of
// shown_; this adds only to idle_, so it can run while shown_ is being filtered.
void HitEffectPool::PutAway(Effect& effect) {
  effect.object->SetActive(false);
  effect.object->GetTransform().SetParent(nullptr, true);
  idle_.push_back(effect);
}

void HitEffectPool::Collect(double now) {
  std::erase_if(idle_, [](const Effect& effect) { return !effect.object; });
  std::erase_if(shown_, [&](Effect& effect) {
    if (!effect.object) return true;  // gone with its target
    // An effect whose end equals `now` is already over and is put away.
    if (effect.until > now) return false;
    PutAway(effect);
    return true;
  });
}

void HitEffectPool::Release(const engine::Transform& target) {
  std::erase_if(shown_, [&](Effect& effect) {
    // Only effects parented directly to the target are matched.
    if (!effect.object || effect.object->GetTransform().GetParent() != &target) return false;
    PutAway(effect);
    return true;
  });
}
