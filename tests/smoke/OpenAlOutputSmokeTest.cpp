// OpenAL for real, on its file back end: a clip played through OpenAlOutput ends up as sound in
// a WAV file. The back end is chosen through OpenAL Soft's own configuration, before the first
// device opens.
#include "engine/audio/OpenAlOutput.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

// The bytes of a WAV file's data chunk; empty when there is none.
std::string DataChunk(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (size_t at = 12; at + 8 <= bytes.size();) {
    uint32_t size = 0;
    for (int i = 0; i < 4; ++i) size |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 4 + i])) << (8 * i);
    if (bytes.compare(at, 4, "data") == 0) return bytes.substr(at + 8, size);
    at += 8 + size + (size & 1);
  }
  return {};
}

// OpenAL reads its configuration once per process: every test here writes to the same file,
// which each device rewrites when it opens.
const std::filesystem::path& WaveFile() {
  static testing::TempFolder folder;
  static const std::filesystem::path wav = [] {
    const std::filesystem::path config = folder.Path() / "alsoft.conf";
    std::ofstream(config) << "drivers = wave\n[wave]\nfile = " << (folder.Path() / "out.wav").string() << "\n";
    setenv("ALSOFT_CONF", config.c_str(), 1);
    return folder.Path() / "out.wav";
  }();
  return wav;
}

std::shared_ptr<AudioClip> Tone() {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "tone";
  clip->sampleRate = 22050;
  for (int i = 0; i < clip->sampleRate / 4; ++i) {
    clip->samples.push_back(0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 440.0f * static_cast<float>(i) / 22050.0f));
  }
  return clip;
}

// Waits while the back end mixes in real time, closes the device (and with it the file) and
// checks that sound, not silence, was written.
void ExpectSoundWritten(const std::function<void()>& closeDevice) {
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  closeDevice();
  const std::string data = DataChunk(WaveFile());
  ASSERT_FALSE(data.empty()) << "no sound data in " << WaveFile();
  size_t loud = 0;
  for (char byte : data) loud += byte != 0;
  EXPECT_GT(loud, data.size() / 20) << "the file back end wrote silence";
}

TEST(OpenAlOutputSmoke, PlaysAClipIntoTheFileBackEnd) {
  WaveFile();
  std::string reason;
  std::unique_ptr<OpenAlOutput> output = OpenAlOutput::Open(reason);
  if (!output) GTEST_SKIP() << "OpenAL's file back end cannot be had: " << reason;
  ASSERT_NE(output->Play(Tone(), {}), 0u);
  ExpectSoundWritten([&] { output.reset(); });
}

TEST(OpenAlOutputSmoke, VoiceStartedBeforeTheDeviceOpensIsHeardOnIt) {
  WaveFile();
  auto audio = std::make_unique<AudioSystem>();  // on the null output, as before the window's first frame
  const VoiceId voice = audio->GetOutput().Play(Tone(), {.loop = true});
  audio->GetOutput().Advance(0.1);
  std::string reason;
  std::unique_ptr<OpenAlOutput> device = OpenAlOutput::Open(reason);
  if (!device) GTEST_SKIP() << "OpenAL's file back end cannot be had: " << reason;
  audio->SetOutput(std::move(device));
  EXPECT_TRUE(audio->GetOutput().IsPlaying(voice));
  EXPECT_NEAR(audio->GetOutput().GetPosition(voice), 0.1, 1e-9);
  ExpectSoundWritten([&] { audio.reset(); });
}

}  // namespace
}  // namespace engine
