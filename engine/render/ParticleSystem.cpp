/*
 * Runs a particle effect from a single clock and keeps no particle between frames. Update only
 * advances time_ and ends a non-looping run; AddParticles then works backwards from time_, finding
 * which emissions are still alive and computing each one's place, size and colour in closed form.
 * Random values come from hashing a particle's id, so the same particle gets the same direction
 * and speed in every frame.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

// Clears the flag directly instead of calling Stop, which would carry out the stop action.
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

namespace {

uint32_t Mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// Advances the state and keeps its top 24 bits, which a float holds exactly, so the result is at
// least 0 and below 1.
float Unit(uint32_t& state) {
  state = Mix(state + 0x9e3779b9U);
  return static_cast<float>(state >> 8) / 16777216.0f;
}

}  // namespace

void ParticleSystem::AddParticles(std::vector<ParticleQuad>& out) const {
  if (!playing_ || startLifetime <= 0.0f || maxParticles <= 0) return;
  const Vector3 origin = GetTransform().GetPosition();
  const Vector3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
  // A duration of zero or less would break the divisions below, so such a system cycles once a
  // second.
  const float cycle = duration > 0.0f ? duration : 1.0f;
  int32_t added = 0;
  auto emit = [&](uint32_t id, float emittedAt) {
    float age = time_ - emittedAt;
    // Emissions arrive oldest first, so once maxParticles is reached the youngest are left out.
    if (age < 0.0f || age >= startLifetime || added >= maxParticles) return;
    uint32_t state = Mix(id * 2654435761U + static_cast<uint32_t>(GetInstanceId()));
    float azimuth = 6.2831853f * Unit(state), up = Unit(state);
    // The horizontal part is scaled by sqrt(1 - up * up) to keep the direction at unit length.
    Vector3 direction(std::cos(azimuth) * std::sqrt(1.0f - up * up), up, std::sin(azimuth) * std::sqrt(1.0f - up * up));
    float speed = startSpeed * (0.6f + 0.4f * Unit(state));
    float life = age / startLifetime;
    ParticleQuad quad;
    quad.position = origin + direction * speed * age + 0.5f * gravity * age * age;
    quad.size = startSize * (1.0f + (endSize - 1.0f) * life);
    quad.color = {startColor.r + (endColor.r - startColor.r) * life, startColor.g + (endColor.g - startColor.g) * life,
                  startColor.b + (endColor.b - startColor.b) * life, startColor.a + (endColor.a - startColor.a) * life};
    out.push_back(quad);
    ++added;
  };
  // Only the cycles whose particles may still live are looked at.
  int first = static_cast<int>(std::floor(std::max(0.0f, time_ - startLifetime) / cycle));
  // With a cycle of 5, a lifetime of 5 and time_ at 12, cycles 1 and 2 are visited.
  int last = loop ? static_cast<int>(std::floor(time_ / cycle)) : 0;
  for (int c = first; c <= last; ++c) {
    float start = static_cast<float>(c) * cycle;
    auto base = static_cast<uint32_t>(c) * 100003U;
    for (int32_t b = 0; b < burstCount; ++b) emit(base + static_cast<uint32_t>(b), start);
    if (rateOverTime <= 0.0f) continue;
    float from = std::max(start, time_ - startLifetime), to = std::min(start + cycle, time_);
    // Starts at the first emission still young enough: for cycle 1 in that case, from is 7, so at
    // 10 a second n begins at 20.
    for (int n = static_cast<int>(std::ceil((from - start) * rateOverTime)); start + static_cast<float>(n) / rateOverTime <= to; ++n) {
      // The offset keeps these ids apart from the burst's as long as burstCount does not exceed
      // 50000.
      emit(base + 50000U + static_cast<uint32_t>(n), start + static_cast<float>(n) / rateOverTime);
    }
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
  v("endColor", endColor);
  v("endSize", endSize);
}

}  // namespace engine
