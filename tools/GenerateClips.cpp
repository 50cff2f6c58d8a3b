// Synthesises the game's six sound clips: a WAV file for each under <assets>/Audio and an
// AudioClip asset beside it naming the clip and its length. Run again to remake them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/data/FieldVisitor.h"

namespace {

constexpr int kRate = 22050;
constexpr double kTau = 2.0 * std::numbers::pi;

using Voice = std::function<double(double t)>;  // seconds -> sample, -1..1

// Evaluates the voice at i / kRate seconds for each sample. The count is cut down to a whole
// number: 0.25 s gives 5512 samples, not 5512.5. Clamping matters because voices are sums that may
// pass 1, and WriteWav relies on the range.
std::vector<float> Render(double seconds, const Voice& voice) {
  std::vector<float> samples(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<float>(std::clamp(voice(static_cast<double>(i) / kRate), -1.0, 1.0));
  }
  return samples;
}

// Rises in a straight line from 0 to 1 over the attack, then falls to 0 at the full length and
// stays there. With attack 0.01 and length 0.3, both t = 0.005 and t = 0.155 give 0.5. The length
// must be greater than the attack, or the fall divides by zero.
double Envelope(double t, double attack, double length) {
  if (t < attack) return t / attack;
  return std::max(0.0, 1.0 - (t - attack) / (length - attack));
}

// Twelve semitones double the frequency: 12 gives 880 Hz and -24 gives 110 Hz.
double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A short melodic phrase; each note is (semitone, start, length) in seconds.
struct Tone {
  int semitone;
  double start;
  double length;
};
// Notes may overlap and are added together. Each runs on its own local time, so its sine starts at
// zero whenever the note begins.
double Phrase(double t, const std::vector<Tone>& tones, double level) {
  double sum = 0.0;
  for (const Tone& tone : tones) {
    double local = t - tone.start;
    if (local < 0.0 || local >= tone.length) continue;
    double f = Note(tone.semitone);
    sum += level * Envelope(local, 0.01, tone.length) * (std::sin(kTau * f * local) + 0.3 * std::sin(kTau * 2 * f * local));
  }
  return sum;
}

// Eight bars of four beats at 120 bpm: 16 seconds whose every voice ends where it began,
// so the loop point is seamless.
double Music(double t) {
  // One bass note lasts a two-second bar and one lead note lasts a second, so 8 and 16 entries
  // both fill the 16 seconds.
  static const int bass[] = {-24, -24, -19, -19, -21, -21, -17, -17};
  static const int lead[] = {0, 3, 7, 3, 5, 8, 12, 8, 3, 7, 10, 7, 5, 8, 12, 15};
  double bar = t / 2.0;
  int barIndex = static_cast<int>(bar) % 8;
  double beat = std::fmod(t, 0.5);
  double bassF = Note(bass[barIndex]);
  double barT = t - 2.0 * std::floor(bar);
  // The factor 200 makes each fade last 5 ms: 2.5 ms into a bar the level is 0.5.
  double barEdge = std::min({1.0, barT * 200.0, (2.0 - barT) * 200.0});  // silent at every bar line
  double bassVoice = 0.25 * barEdge * std::sin(kTau * bassF * barT) * (0.6 + 0.4 * std::exp(-6.0 * beat));
  int step = static_cast<int>(t / 1.0) % 16;
  double stepT = std::fmod(t, 1.0);
  double leadF = Note(lead[step]);
  // The decay alone still leaves about 5% after a second, so the last factor brings the note to
  // zero before the next one starts.
  double leadVoice = 0.12 * std::sin(kTau * leadF * stepT) * std::exp(-3.0 * stepT) * std::min(1.0, stepT * 200.0) *
                     std::min(1.0, (1.0 - stepT) * 200.0);
  // Sounds for the first 0.12 s of each half-second beat and fades to zero by then, so cutting it
  // off makes no jump.
  double kick = beat < 0.12 ? 0.35 * std::sin(kTau * (60.0 + 90.0 * (0.12 - beat)) * beat) * (1.0 - beat / 0.12) : 0.0;
  return bassVoice + leadVoice + kick;
}

// A deterministic noise source for the hits.
double Noise(double t) {
  // Hashes the sample number with wrapping unsigned arithmetic, so the same time gives the same
  // value on each run.
  uint32_t x = static_cast<uint32_t>(t * kRate) * 2654435761u;
  x ^= x >> 13;
  x *= 0x5bd1e995u;
  x ^= x >> 15;
  // The low 16 bits, 0 to 65535, map to -1 up to just under 1.
  return static_cast<double>(x & 0xffff) / 32768.0 - 1.0;
}

struct ClipRecipe {
  std::string name;
  double seconds;
  Voice voice;
};

bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples) {
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: the 44-byte header counts as 36, plus the
  // data.
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  // Bytes per second: one channel of 2-byte samples.
  u32(kRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  // Full scale maps to 32767 either way. A sample outside -1..1 would not fit in 16 bits, so the
  // input must already be clamped.
  for (float s : samples) u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767.0f))));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path folder = std::filesystem::path(argc > 1 ? argv[1] : RIVO_ASSETS_DIR) / "Audio";
  std::filesystem::create_directories(folder);
  const std::vector<ClipRecipe> clips = {
      {"BackMusic", 16.0, Music},
      {"UIButton", 0.08,
       [](double t) { return 0.5 * std::sin(kTau * 1200.0 * t) * Envelope(t, 0.002, 0.08); }},
      {"TakeDamage", 0.25,
       [](double t) {
         // The factor falls from 180 at the start to 105 at 0.25 s, which makes the hit drop in
         // pitch.
         double f = 180.0 - 300.0 * t;
         return 0.6 * Envelope(t, 0.005, 0.25) * (0.6 * std::sin(kTau * f * t) + 0.4 * Noise(t));
       }},
      {"EnemyTakeDamage", 0.15,
       [](double t) { return 0.5 * Envelope(t, 0.002, 0.15) * (0.3 * std::sin(kTau * 520.0 * t) + 0.7 * Noise(t)); }},
      {"Win", 1.4, [](double t) { return Phrase(t, {{3, 0.0, 0.3}, {7, 0.2, 0.3}, {10, 0.4, 0.3}, {15, 0.6, 0.8}}, 0.35); }},
      {"Lose", 1.4, [](double t) { return Phrase(t, {{3, 0.0, 0.35}, {2, 0.3, 0.35}, {1, 0.6, 0.35}, {-2, 0.9, 0.5}}, 0.35); }},
  };
  for (const ClipRecipe& recipe : clips) {
    std::vector<float> samples = Render(recipe.seconds, recipe.voice);
    // The first failure ends the run with code 1; clips finished earlier stay on disk.
    if (!WriteWav(folder / (recipe.name + ".wav"), samples)) {
      std::cerr << "GenerateClips: cannot write " << (folder / (recipe.name + ".wav")).string() << "\n";
      return 1;
    }
    // The asset names the clip and its length; the samples stay in the WAV file of that name.
    engine::AudioClip clip;
    clip.name = recipe.name;
    // Taken from the real sample count, so a cut-down clip reports 5512 / 22050 s, slightly under
    // 0.25.
    clip.length = static_cast<float>(samples.size()) / kRate;
    clip.sampleRate = kRate;
    clip.channels = 1;
    clip.file = "Audio/" + recipe.name + ".wav";
    engine::Json record = engine::WriteRecord(clip);
    record.erase("samples");
    std::ofstream(folder / (recipe.name + ".json")) << record.dump(1) << "\n";
    std::cout << recipe.name << ": " << samples.size() << " samples, " << clip.length << " s\n";
  }
  return 0;
}
