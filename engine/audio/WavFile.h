#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// Reads a RIFF WAVE file of 16-bit PCM samples into a clip (samples, rate, channels, length).
// None when the file is missing or not such a file; `error` then says what is wrong.
std::optional<AudioClip> ReadWavFile(const std::filesystem::path& file, std::string& error);

}  // namespace engine
