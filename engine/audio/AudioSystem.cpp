#include "engine/audio/AudioSystem.h"

#include "engine/audio/NullAudioOutput.h"
#include "engine/core/World.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioOutput> output)
    : output_(output ? std::move(output) : std::make_unique<NullAudioOutput>()) {}

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> output) {
  if (!output) return;
  for (const VoiceState& voice : output_->GetVoices()) output->Resume(voice);
  output_ = std::move(output);
}

// At the start of the frame, so a clip started during a frame is heard from the next one on.
void AudioSystem::BeginFrame(World& world) { output_->Advance(world.GetTime().unscaledDeltaTime); }

}  // namespace engine
