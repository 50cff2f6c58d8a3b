#pragma once
#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipBinding.h"
#include "engine/core/Behaviour.h"
#include "engine/data/Asset.h"

namespace engine {

// Plays one clip on this object's descendants. Advanced by the AnimationSystem after each
// frame's updates while active and enabled; without a clip, or with one without tracks, it
// does not play.
class Animation : public Behaviour {
 public:
  Asset<AnimationClip> clip;      // the default clip
  bool playAutomatically = true;  // play when enabled
  float speed = 1.0f;

  // Starts the clip from its beginning, also when it is already playing.
  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }
  float GetClipTime() const { return time_; }  // seconds into the clip

  void Advance(float deltaTime);
  void Rebind() { binding_.Reset(); }

  void Fields(FieldVisitor& v) override;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  friend class AnimationSystem;
  ClipBinding binding_;
  bool playing_ = false;
  float time_ = 0.0f;
  bool tracked_ = false;
};

}  // namespace engine
