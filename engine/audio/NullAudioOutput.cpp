/*
 * Keeps the clip time of voices without making a sound. Play enters a voice under a fresh id,
 * Advance moves the voices on and drops those that have run out, and the queries read the same
 * map, so a voice is playing for as long as it has an entry there. GetVoices and Resume carry
 * voices from one output to another under their old ids.
 */
#include "engine/audio/NullAudioOutput.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr double kEndTolerance = 1e-6;  // seconds; sums of frame times fall a hair short
}

VoiceId NullAudioOutput::Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
  if (!clip) return 0;
  VoiceId id = nextId_++;
  voices_.emplace(id, Voice{std::move(clip), settings, 0.0});
  return id;
}

void NullAudioOutput::Change(VoiceId voice, const VoiceSettings& settings) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.settings = settings;
}

double NullAudioOutput::GetPosition(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0 : it->second.position;
}

std::optional<VoiceSettings> NullAudioOutput::GetSettings(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return std::nullopt;
  return it->second.settings;
}

std::vector<VoiceState> NullAudioOutput::GetVoices() const {
  std::vector<VoiceState> voices;
  for (const auto& [id, voice] : voices_) voices.push_back({id, voice.clip, voice.settings, voice.position});
  // The map has no order of its own, so sorting by id makes the result repeatable.
  std::sort(voices.begin(), voices.end(), [](const VoiceState& a, const VoiceState& b) { return a.voice < b.voice; });
  return voices;
}

void NullAudioOutput::Resume(const VoiceState& voice) {
  if (voice.voice == 0 || !voice.clip) return;
  voices_.insert_or_assign(voice.voice, Voice{voice.clip, voice.settings, voice.position});
  // Keeps later ids clear of the resumed one: with voice 7 resumed while nextId_ is 1, the next
  // Play gives 8.
  nextId_ = std::max(nextId_, voice.voice + 1);
}

void NullAudioOutput::Advance(double seconds) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& voice = it->second;
    double length = voice.clip->GetLength();
    voice.position += seconds;
    if (voice.settings.loop) {
      // A loop keeps its overshoot: 2.1 s into a 2 s clip goes on at 0.1 s. A clip of no length
      // stays at 0, as fmod by zero gives NaN.
      voice.position = length > 0.0 ? std::fmod(voice.position, length) : 0.0;
      ++it;
    } else if (voice.position >= length - kEndTolerance) {
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
