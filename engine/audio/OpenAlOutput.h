#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/NullAudioOutput.h"

namespace engine {

// Sound through the default OpenAL device. Voice time is kept exactly as the null output keeps
// it, so the game sees the same "is playing" whichever output runs; clips with samples are also
// heard, clips without stay silent.
class OpenAlOutput final : public AudioOutput {
 public:
  // None when no device or context can be had; `reason` then says why. Clips that keep their
  // samples in a file are read from below `assetsRoot`.
  static std::unique_ptr<OpenAlOutput> Open(std::string& reason, std::filesystem::path assetsRoot = {});
  ~OpenAlOutput() override;
  OpenAlOutput(const OpenAlOutput&) = delete;
  OpenAlOutput& operator=(const OpenAlOutput&) = delete;

  VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;
  void Change(VoiceId voice, const VoiceSettings& settings) override;
  bool IsPlaying(VoiceId voice) const override { return clock_.IsPlaying(voice); }
  double GetPosition(VoiceId voice) const override { return clock_.GetPosition(voice); }
  void Advance(double seconds) override;
  std::vector<VoiceState> GetVoices() const override { return clock_.GetVoices(); }
  void Resume(const VoiceState& voice) override;

 private:
  OpenAlOutput(void* device, void* context, std::filesystem::path assetsRoot)
      : device_(device), context_(context), assetsRoot_(std::move(assetsRoot)) {}
  unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);  // 0 for a silent clip
  void StartSource(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings, double position);
  void ReleaseSource(VoiceId voice);

  void* device_;   // ALCdevice, kept opaque so headers need no OpenAL
  void* context_;  // ALCcontext
  std::filesystem::path assetsRoot_;
  NullAudioOutput clock_;
  std::unordered_map<const AudioClip*, std::pair<std::shared_ptr<const AudioClip>, unsigned>> buffers_;
  std::unordered_map<VoiceId, unsigned> sources_;  // voices that are heard
};

}  // namespace engine
