#pragma once
#include <cstdint>

#include "engine/data/EnumCodec.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/render/FrameDescription.h"

namespace engine {

// What a system does to its object once it stops.
enum class ParticleSystemStopAction { None, Disable, Destroy };
template <>
struct EnumNames<ParticleSystemStopAction> {
  static constexpr const char* kNames[] = {"none", "disable", "destroy"};
};

// A particle effect. Its clock runs headless; the particles are worked out from it only when a
// frame is drawn: each one leaves the object's position at its emission time (a burst at the
// start of each cycle, then `rateOverTime` a second) in its own direction, upward and outward,
// falls with `gravityModifier`, and goes from its start colour and size to the end ones over its
// life.
// With playOnAwake it plays each time it becomes enabled on an active object; deactivating it
// stops it without the stop action. A non-looping system stops by itself after `duration`
// seconds of game time.
class ParticleSystem : public Behaviour {
 public:
  float duration = 5.0f;  // seconds
  bool loop = true;
  bool playOnAwake = true;
  ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;

  float rateOverTime = 10.0f;   // particles per second
  int32_t burstCount = 0;       // particles at the start of each cycle
  int32_t maxParticles = 1000;
  float startLifetime = 5.0f;   // seconds
  float startSpeed = 5.0f;      // units per second
  float startSize = 1.0f;       // units
  Color startColor = Color::White();
  float gravityModifier = 0.0f;
  Color endColor{1.0f, 1.0f, 1.0f, 0.0f};  // at the end of a particle's life
  float endSize = 1.0f;                    // times startSize at the end of a particle's life

  // Starts from the beginning, also when already playing.
  void Play();
  // Stops and carries out the stop action; nothing when not playing.
  void Stop();
  bool IsPlaying() const { return playing_; }
  float GetPlayTime() const { return time_; }  // seconds since Play
  // The live particles now, in world space; none when not playing.
  void AddParticles(std::vector<ParticleQuad>& out) const;

  void Fields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Finish();

  bool playing_ = false;
  float time_ = 0.0f;
};

}  // namespace engine
