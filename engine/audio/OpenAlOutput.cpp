/*
 * Plays voices through OpenAL, while clock_ decides which voices exist and how far along they are.
 * Play and Resume enter the voice in clock_ first and then start a device source for it; a clip
 * that gives no buffer leaves the voice running unheard. A clip's buffer is kept and shared by its
 * sources. Advance moves the clock and then releases the sources whose voices have ended, so the
 * device itself is not asked what is still playing.
 */
#include "engine/audio/OpenAlOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#define STB_VORBIS_HEADER_ONLY  // the implementation is in the stb library
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The browser build ships its clips as Ogg Vorbis, to keep the download small.
std::optional<AudioClip> ReadOggFile(const std::filesystem::path& file, std::string& error) {
  int channels = 0, rate = 0;
  short* decoded = nullptr;
  // Returns the sample count per channel, or a negative number on failure. The samples come
  // interleaved in a malloc block, which has to be freed here on both paths.
  const int frames = stb_vorbis_decode_filename(file.string().c_str(), &channels, &rate, &decoded);
  if (frames < 0 || channels <= 0 || rate <= 0) {
    std::free(decoded);
    error = file.string() + ": cannot be read as Ogg Vorbis";
    return std::nullopt;
  }
  AudioClip clip;
  clip.channels = channels;
  clip.sampleRate = rate;
  clip.samples.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels));
  // Scales 16-bit samples to -1 up to just below 1: 16384 becomes 0.5 and -32768 becomes -1.
  for (size_t i = 0; i < clip.samples.size(); ++i) clip.samples[i] = static_cast<float>(decoded[i]) / 32768.0f;
  std::free(decoded);
  clip.length = static_cast<float>(frames) / static_cast<float>(rate);
  return clip;
}

std::optional<AudioClip> ReadClipFile(const std::filesystem::path& file, std::string& error) {
  return file.extension() == ".ogg" ? ReadOggFile(file, error) : ReadWavFile(file, error);
}

}  // namespace

std::unique_ptr<OpenAlOutput> OpenAlOutput::Open(std::string& reason, std::filesystem::path assetsRoot) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    reason = "no audio device opens";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
    // The context may exist and still fail to become current, so it is destroyed here, before the
    // device it belongs to is closed.
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    reason = "the audio device gives no context";
    return nullptr;
  }
  return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(device, context, std::move(assetsRoot)));
}

OpenAlOutput::~OpenAlOutput() {
  // Sources go before buffers, because OpenAL refuses to delete a buffer that a source still uses.
  // Both need the context, so it is taken down last.
  for (auto& [voice, source] : sources_) {
    alSourceStop(source);
    alDeleteSources(1, &source);
  }
  for (auto& [key, entry] : buffers_) {
    if (entry.second) alDeleteBuffers(1, &entry.second);
  }
  // A context must not be current when it is destroyed. If another one has been made current
  // since, that one is left in place.
  if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
}

// Samples go to the device as 16-bit mono or stereo; more channels are mixed down to mono.
unsigned OpenAlOutput::BufferFor(const std::shared_ptr<const AudioClip>& asset) {
  // The key is the clip's address. The entry also holds a shared pointer to the clip, so the
  // address cannot be reused by a different clip while the entry stands. A stored 0 is returned as
  // well, which spares a silent clip a second file read.
  if (auto it = buffers_.find(asset.get()); it != buffers_.end()) return it->second.second;
  std::shared_ptr<const AudioClip> clip = asset;
  // The file is read only when the clip carries no samples itself. What is read goes into a local
  // clip: the asset stays unchanged, and the float samples are dropped once the device has its
  // copy.
  if (clip->samples.empty() && !clip->file.empty() && !assetsRoot_.empty()) {
    std::string error;
    if (auto read = ReadClipFile(assetsRoot_ / clip->file, error)) {
      clip = std::make_shared<AudioClip>(std::move(*read));
    } else {
      Log::Warning("audio: ", error, "; '", asset->name, "' stays silent");
    }
  }
  if (clip->samples.empty() || clip->sampleRate <= 0 || clip->channels <= 0) {
    buffers_.emplace(asset.get(), std::make_pair(asset, 0u));  // silent: looked at once
    return 0;
  }
  const size_t channels = static_cast<size_t>(clip->channels);
  const size_t outChannels = channels == 2 ? 2 : 1;
  // Whole frames only: 7 samples in stereo give 3 frames, and the last sample is left out.
  const size_t frames = clip->samples.size() / channels;
  std::vector<int16_t> pcm(frames * outChannels);
  // The clamp keeps loud samples from overflowing 16 bits: 1.5 becomes 32767, and -1 becomes
  // -32767.
  auto toPcm = [](float value) { return static_cast<int16_t>(std::clamp(value, -1.0f, 1.0f) * 32767.0f); };
  for (size_t frame = 0; frame < frames; ++frame) {
    if (outChannels == 2) {
      pcm[frame * 2] = toPcm(clip->samples[frame * 2]);
      pcm[frame * 2 + 1] = toPcm(clip->samples[frame * 2 + 1]);
    } else {
      // The mix is the average of the channels, so it cannot get louder than the loudest one: 0.8,
      // 0.4, 0 and 0 give 0.3. A mono clip passes through unchanged.
      float sum = 0.0f;
      for (size_t c = 0; c < channels; ++c) sum += clip->samples[frame * channels + c];
      pcm[frame] = toPcm(sum / static_cast<float>(channels));
    }
  }
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, outChannels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
               static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->sampleRate);
  // Nothing is stored on a device error, so the next voice with this clip tries again, unlike a
  // clip found to be silent.
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  buffers_.emplace(asset.get(), std::make_pair(asset, buffer));
  return buffer;
}

VoiceId OpenAlOutput::Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
  VoiceId voice = clock_.Play(clip, settings);
  // The clock was given a copy of the pointer, as the clip is still needed here. Voice 0 means
  // that the clock took no voice, and then no source may start.
  if (voice != 0) StartSource(voice, clip, settings, 0.0);
  return voice;
}

void OpenAlOutput::Resume(const VoiceState& voice) {
  clock_.Resume(voice);
  // The clock ignores a voice with id 0 or without a clip, and no source is started for it either.
  if (!clock_.IsPlaying(voice.voice)) return;
  // If the id is already heard, its old source must go first: emplace in StartSource would keep
  // the old entry, and the new source would play on with nothing to release it.
  ReleaseSource(voice.voice);
  StartSource(voice.voice, voice.clip, voice.settings, voice.position);
}

void OpenAlOutput::StartSource(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings,
                               double position) {
  const unsigned buffer = BufferFor(clip);
  if (buffer == 0) return;
  ALuint source = 0;
  alGenSources(1, &source);
  // A device has a limited number of sources. When none is left, the voice still runs on the clock
  // but is not heard.
  if (alGetError() != AL_NO_ERROR) return;
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
  alSourcef(source, AL_GAIN, settings.volume);
  // Set before the source plays, so a resumed voice starts at its old position and not at the
  // beginning.
  if (position > 0.0) alSourcef(source, AL_SEC_OFFSET, static_cast<float>(position));
  alSourcePlay(source);
  sources_.emplace(voice, source);
}

void OpenAlOutput::ReleaseSource(VoiceId voice) {
  auto it = sources_.find(voice);
  // Silent voices have no source, so finding nothing is normal here.
  if (it == sources_.end()) return;
  alSourceStop(it->second);
  alDeleteSources(1, &it->second);
  sources_.erase(it);
}

void OpenAlOutput::Stop(VoiceId voice) {
  clock_.Stop(voice);
  ReleaseSource(voice);
}

void OpenAlOutput::Change(VoiceId voice, const VoiceSettings& settings) {
  clock_.Change(voice, settings);
  if (auto it = sources_.find(voice); it != sources_.end()) {
    alSourcei(it->second, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    alSourcef(it->second, AL_GAIN, settings.volume);
  }
}

// Sources go with their voices, so a finished clip frees its device voice.
void OpenAlOutput::Advance(double seconds) {
  clock_.Advance(seconds);
  // Ended voices are collected first, because ReleaseSource erases from sources_ and would
  // invalidate the iterator of the loop over it.
  std::vector<VoiceId> ended;
  for (const auto& [voice, source] : sources_) {
    if (!clock_.IsPlaying(voice)) ended.push_back(voice);
  }
  for (VoiceId voice : ended) ReleaseSource(voice);
}

}  // namespace engine
