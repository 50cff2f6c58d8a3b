/*
 * Checks ReadWavFile on small files built byte by byte in a temporary folder, then on the game's
 * own clips. The first test covers the conversion of samples to floats, a chunk to be skipped, and
 * the message given for each kind of refused file. The second compares the length read from a
 * sound file with the length its asset states.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

// The samples are written as 16-bit whatever bits says, so a wrong format or bit depth changes
// only what the header claims.
std::string Wav(uint16_t format, uint16_t channels, uint16_t bits, const std::vector<int16_t>& samples) {
  std::string bytes;
  // Writes the lowest byte first, as RIFF files require, whatever the byte order of the machine.
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) bytes += static_cast<char>(v >> (8 * i)); };
  auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) bytes += static_cast<char>(v >> (8 * i)); };
  const auto data = static_cast<uint32_t>(samples.size() * 2);
  bytes += "RIFF";
  // Counts all that follows this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data header,
  // the samples, and 10 for the LIST chunk.
  u32(36 + data + 10);
  bytes += "WAVE";
  bytes += "LIST";  // a chunk readers must skip
  u32(2);
  bytes += "ab";
  bytes += "fmt ";
  u32(16);
  u16(format);
  u16(channels);
  u32(8000);
  u32(8000u * channels * 2);
  u16(static_cast<uint16_t>(channels * 2));
  u16(bits);
  bytes += "data";
  u32(data);
  for (int16_t s : samples) u16(static_cast<uint16_t>(s));
  return bytes;
}

TEST(WavFile, ReadsSixteenBitSamplesAndRefusesOtherFiles) {
  testing::TempFolder folder;
  auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(folder.Path() / name, std::ios::binary) << bytes;
    return folder.Path() / name;
  };
  std::string error;
  auto stereo = ReadWavFile(write("stereo.wav", Wav(1, 2, 16, {16384, -32768, 0, 32767})), error);
  ASSERT_TRUE(stereo) << error;
  EXPECT_EQ(stereo->channels, 2);
  EXPECT_EQ(stereo->sampleRate, 8000);
  // Samples are divided by 32768, so -32768 gives exactly -1 while 32767 stays just below 1.
  EXPECT_EQ(stereo->samples, (std::vector<float>{0.5f, -1.0f, 0.0f, 32767.0f / 32768.0f}));
  EXPECT_FLOAT_EQ(stereo->length, 2.0f / 8000.0f);

  struct Bad {
    const char* name;
    std::string bytes;
    const char* message;
  };
  std::string truncated = Wav(1, 1, 16, {1, 2, 3});
  // The data chunk still claims 6 bytes but only 2 are left.
  truncated.resize(truncated.size() - 4);
  const Bad cases[] = {
      {"garbage.wav", "not a sound at all", "not a RIFF WAVE file"},
      {"float.wav", Wav(3, 1, 16, {1}), "only PCM"},
      {"eight.wav", Wav(1, 1, 8, {1}), "16-bit"},
      {"short.wav", truncated, "past the end"},
  };
  for (const Bad& bad : cases) {
    // Keeps a message from the case before from satisfying this one.
    error.clear();
    EXPECT_FALSE(ReadWavFile(write(bad.name, bad.bytes), error)) << bad.name;
    EXPECT_NE(error.find(bad.message), std::string::npos) << bad.name << ": " << error;
  }
  EXPECT_FALSE(ReadWavFile(folder.Path() / "missing.wav", error));
}

TEST(WavFile, ShippedClipsHoldTheLengthTheirAssetsGive) {
  World world;
  Resources resources(world);
  for (const char* name : {"BackMusic", "UIButton", "TakeDamage", "EnemyTakeDamage", "Win", "Lose"}) {
    auto clip = resources.LoadAsset<AudioClip>(std::string("Audio/") + name);
    ASSERT_TRUE(clip) << name;
    std::string error;
    auto read = ReadWavFile(resources.GetRoot() / clip->file, error);
    ASSERT_TRUE(read) << error;
    EXPECT_NEAR(read->length, clip->length, 1e-4f) << name;
  }
}

}  // namespace
}  // namespace engine
