#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

void ParticleSystem::Play() {
  playing_ = true;
  time_ = 0.0f;
}

void ParticleSystem::Stop() {
  if (playing_) Finish();
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() { playing_ = false; }

void ParticleSystem::Update() {
  if (!playing_) return;
  time_ += GetTime().deltaTime;
  if (!loop && time_ >= duration) Finish();
}

void ParticleSystem::Finish() {
  playing_ = false;
  switch (stopAction) {
    case ParticleSystemStopAction::None: break;
    case ParticleSystemStopAction::Disable: GetGameObject().SetActive(false); break;
    case ParticleSystemStopAction::Destroy: GetWorld().Destroy(GetGameObject()); break;
  }
}

void ParticleSystem::Fields(FieldVisitor& v) {
  v("duration", duration);
  v("loop", loop);
  v("playOnAwake", playOnAwake);
  v("stopAction", stopAction);
  v("rateOverTime", rateOverTime);
  v("burstCount", burstCount);
  v("maxParticles", maxParticles);
  v("startLifetime", startLifetime);
  v("startSpeed", startSpeed);
  v("startSize", startSize);
  v("startColor", startColor);
  v("gravityModifier", gravityModifier);
}

}  // namespace engine
