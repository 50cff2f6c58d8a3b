#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = uint64_t;  // 0 is no voice

struct VoiceSettings {
  bool loop = false;
  float volume = 1.0f;  // 0..1, already 0 when muted
};

// A voice as it stands, for another output to go on with.
struct VoiceState {
  VoiceId voice = 0;
  std::shared_ptr<const AudioClip> clip;
  VoiceSettings settings;
  double position = 0.0;  // seconds into the clip
};

// Where sound goes: a device, or nowhere. A voice is one clip playing; the output ends a
// non-looping voice when its clip is over.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) = 0;
  virtual void Stop(VoiceId voice) = 0;          // nothing for a voice that has ended
  virtual void Change(VoiceId voice, const VoiceSettings& settings) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual double GetPosition(VoiceId voice) const = 0;  // seconds into the clip; 0 when ended
  // Once a frame with the real seconds that passed; a device output may follow its own clock.
  virtual void Advance(double seconds) = 0;
  // The voices still playing, oldest first.
  virtual std::vector<VoiceState> GetVoices() const = 0;
  // Goes on with a voice of another output from its position, under its id; voices started
  // later get higher ids.
  virtual void Resume(const VoiceState& voice) = 0;
};

}  // namespace engine
