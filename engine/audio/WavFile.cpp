/*
 * Loads a whole WAVE file into memory and walks its chunks to build a clip. The format chunk sets
 * channels, rate and bit depth; the first data chunk after it is converted and ends the read, and
 * chunks of other kinds are stepped over.
 */
#include "engine/audio/WavFile.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {
namespace {

// Builds the little-endian value byte by byte, so neither the host's byte order nor alignment
// matters: 10 27 00 00 in hex gives 10000. The top byte is widened first to keep its shift out of
// the sign bit.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

std::optional<AudioClip> ReadWavFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be opened";
    return std::nullopt;
  }
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = file.string() + ": not a RIFF WAVE file";
    return std::nullopt;
  }
  AudioClip clip;
  int bits = 0;
  bool haveFormat = false;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint8_t* chunk = bytes.data() + at;
    const size_t size = U32(chunk + 4);
    // Compared by subtraction, which the loop condition keeps from going below zero; adding a huge
    // size to the offset could wrap where size_t has 32 bits.
    if (size > bytes.size() - at - 8) {
      error = file.string() + ": a chunk runs past the end of the file";
      return std::nullopt;
    }
    const uint8_t* body = chunk + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      if (U16(body) != 1) {
        error = file.string() + ": only PCM samples are read";
        return std::nullopt;
      }
      clip.channels = U16(body + 2);
      clip.sampleRate = static_cast<int32_t>(U32(body + 4));
      bits = U16(body + 14);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat || bits != 16 || clip.channels <= 0 || clip.sampleRate <= 0) {
        error = file.string() + ": expected 16-bit samples with a format chunk before them";
        return std::nullopt;
      }
      clip.samples.resize(size / 2);
      for (size_t i = 0; i < clip.samples.size(); ++i) {
        // The cast to int16_t brings back the sign: bytes 00 80 in hex are -32768, which gives -1.
        clip.samples[i] = static_cast<float>(static_cast<int16_t>(U16(body + 2 * i))) / 32768.0f;
      }
      // Length counts frames, not samples: 88200 stereo samples at 44100 Hz last 1 second.
      clip.length = static_cast<float>(clip.samples.size() / static_cast<size_t>(clip.channels)) /
                    static_cast<float>(clip.sampleRate);
      return clip;
    }
    at += 8 + size + (size & 1);  // chunks are padded to even sizes
  }
  error = file.string() + ": no sample data";
  return std::nullopt;
}

}  // namespace engine
