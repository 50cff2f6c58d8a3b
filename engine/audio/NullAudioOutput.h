#pragma once
#include <optional>
#include <unordered_map>

#include "engine/audio/AudioOutput.h"

namespace engine {

// Plays nothing but keeps each voice's clip time, so a clip "plays" for its length.
class NullAudioOutput final : public AudioOutput {
 public:
  VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override { voices_.erase(voice); }
  void Change(VoiceId voice, const VoiceSettings& settings) override;
  bool IsPlaying(VoiceId voice) const override { return voices_.contains(voice); }
  double GetPosition(VoiceId voice) const override;
  void Advance(double seconds) override;
  std::vector<VoiceState> GetVoices() const override;
  void Resume(const VoiceState& voice) override;

  size_t GetVoiceCount() const { return voices_.size(); }
  std::optional<VoiceSettings> GetSettings(VoiceId voice) const;  // none when ended

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    VoiceSettings settings;
    double position = 0.0;  // seconds
  };
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId nextId_ = 1;
};

}  // namespace engine
