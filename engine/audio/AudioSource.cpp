/*
 * Plays one main clip and any number of overlapping one-shots through the output of the world's
 * AudioSystem. The source holds only voice ids, and each operation fetches the output anew through
 * FindOutput. Setters store their value and then push the settings to the voices held. Start,
 * OnEnable, OnDisable and OnDestroy tie playback to the component's life, with firstFrameDone_
 * deciding whether Start or OnEnable begins the clip.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {

void AudioSource::Fields(FieldVisitor& v) {
  v("loop", loop_);
  v("playOnAwake", playOnAwake_);
  v("volume", volume_);
  v("mute", mute_);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  PushSettings();
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  PushSettings();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  PushSettings();
}

void AudioSource::Play() {
  if (!clip_ || !IsActiveAndEnabled()) return;
  AudioOutput* output = FindOutput();
  if (!output) return;
  // Ends the previous run first, since its id is overwritten on the next line and it could no
  // longer be stopped.
  output->Stop(voice_);
  voice_ = output->Play(clip_, Settings(loop_));
}

void AudioSource::Stop() {
  // With no voices held there is nothing to end, so a source that never played does not look for
  // the system or report it missing.
  if (voice_ == 0 && oneShots_.empty()) return;
  AudioOutput* output = FindOutput();
  if (!output) return;
  output->Stop(voice_);
  voice_ = 0;
  for (const OneShot& oneShot : oneShots_) output->Stop(oneShot.voice);
  oneShots_.clear();
}

bool AudioSource::IsPlaying() const {
  if (voice_ == 0) return false;
  AudioOutput* output = FindOutput();
  return output && output->IsPlaying(voice_);
}

double AudioSource::GetPlaybackTime() const {
  if (voice_ == 0) return 0.0;
  AudioOutput* output = FindOutput();
  return output ? output->GetPosition(voice_) : 0.0;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip || !IsActiveAndEnabled()) return;
  AudioOutput* output = FindOutput();
  if (!output) return;
  // One-shots that ended by themselves are dropped here, so the list does not grow with every
  // sound played.
  std::erase_if(oneShots_, [&](const OneShot& oneShot) { return !output->IsPlaying(oneShot.voice); });
  float scale = std::clamp(volumeScale, 0.0f, 1.0f);
  // The scale is kept beside the voice so that PushSettings can work out its volume again when the
  // source's volume or mute changes.
  oneShots_.push_back({output->Play(std::move(clip), Settings(false, scale)), scale});
}

// On the first frame rather than at creation, so fields set after AddComponent or read from a
// data file are in place before the clip starts.
void AudioSource::Start() {
  firstFrameDone_ = true;
  if (playOnAwake_) Play();
}

void AudioSource::OnEnable() {
  // Before the first frame Start does the playing; without this check the clip could start here
  // and then be restarted there.
  if (firstFrameDone_ && playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

AudioOutput* AudioSource::FindOutput() const {
  if (auto* system = GetWorld().GetSystem<AudioSystem>()) return &system->GetOutput();
  if (!missingSystemReported_) {
    Log::Error("audio source on '", GetGameObject().GetName(), "': the world has no AudioSystem");
    missingSystemReported_ = true;
  }
  return nullptr;
}

VoiceSettings AudioSource::Settings(bool loop, float volumeScale) const {
  // Clamped again because Fields hands out volume_ directly, past SetVolume. A volume of 0.5 with
  // a scale of 0.5 plays at 0.25.
  return {loop, mute_ ? 0.0f : std::clamp(volume_, 0.0f, 1.0f) * volumeScale};
}

void AudioSource::PushSettings() {
  if (voice_ == 0 && oneShots_.empty()) return;
  AudioOutput* output = FindOutput();
  if (!output) return;
  output->Change(voice_, Settings(loop_));
  for (const OneShot& oneShot : oneShots_) output->Change(oneShot.voice, Settings(false, oneShot.volumeScale));
}

void RegisterAudioComponents() { ComponentRegistry::Instance().Add<AudioSource>("AudioSource"); }

}  // namespace engine
