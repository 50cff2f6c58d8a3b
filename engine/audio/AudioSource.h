#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSystem;

// Plays a clip on its object through the world's AudioSystem. With playOnAwake the clip
// starts on the source's first frame and again whenever it is enabled later; disabling,
// deactivating or destroying the source stops its sound. A missing clip plays nothing.
class AudioSource final : public Behaviour {
 public:
  void Fields(FieldVisitor& v) override;

  const std::shared_ptr<AudioClip>& GetClip() const { return clip_; }
  void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }  // takes effect at the next Play
  bool GetLoop() const { return loop_; }
  void SetLoop(bool loop);
  bool GetPlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }
  float GetVolume() const { return volume_; }
  void SetVolume(float volume);  // 0..1
  bool GetMute() const { return mute_; }
  void SetMute(bool mute);

  void Play();  // from the start, also when already playing
  void Stop();  // the clip and every one-shot
  bool IsPlaying() const;  // the clip; one-shots do not count
  double GetPlaybackTime() const;  // seconds into the clip
  // Plays a clip over whatever plays, once, at volume x volumeScale; Stop ends it too.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct OneShot {
    VoiceId voice;
    float volumeScale;
  };

  AudioOutput* FindOutput() const;
  VoiceSettings Settings(bool loop, float volumeScale = 1.0f) const;
  void PushSettings();

  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  bool playOnAwake_ = true;
  float volume_ = 1.0f;
  bool mute_ = false;

  VoiceId voice_ = 0;
  std::vector<OneShot> oneShots_;
  bool firstFrameDone_ = false;
  mutable bool missingSystemReported_ = false;
};

void RegisterAudioComponents();

}  // namespace engine
