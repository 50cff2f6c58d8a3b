/*
 * Keeps the playback time of one clip and writes the pose for that time through the binding. Awake
 * registers with the AnimationSystem if the world has one, and Advance then does the work.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/World.h"

namespace engine {

void Animation::Play() {
  if (!clip || clip->IsEmpty()) return;
  playing_ = true;
  time_ = 0.0f;
}

void Animation::Stop() { playing_ = false; }

void Animation::Awake() {
  if (auto* system = GetWorld().GetSystem<AnimationSystem>()) system->Track(*this);
}

void Animation::OnEnable() {
  if (playAutomatically) Play();
}

void Animation::Advance(float deltaTime) {
  if (!playing_) return;
  const AnimationClip* played = clip.Get();
  if (!played) {
    playing_ = false;
    return;
  }
  time_ += deltaTime * speed;
  // Backward playback ends below 0 just as forward playback ends at the length.
  if (!played->loop && (time_ >= played->GetLength() || time_ < 0.0f)) {
    time_ = std::clamp(time_, 0.0f, played->GetLength());
    playing_ = false;  // the last pose is still written below
  }
  binding_.Apply(*played, *this, played->WrapTime(time_));
}

void Animation::Fields(FieldVisitor& v) {
  v("clip", clip);
  v("playAutomatically", playAutomatically);
  v("speed", speed);
  // The fields just read may name another clip.
  if (v.IsReading()) binding_.Reset();
}

}  // namespace engine
