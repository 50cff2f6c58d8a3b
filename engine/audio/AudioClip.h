#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/FieldVisitor.h"

namespace engine {

// A sound asset. The samples may be absent (kept in a WAV file, or a headless run); the length
// then says how long the clip plays.
struct AudioClip {
  std::string name;
  float length = 0.0f;  // seconds; 0: taken from the samples
  int32_t sampleRate = 44100;  // frames per second
  int32_t channels = 1;
  std::string file;            // a WAV file of the samples below the assets root; outputs that are heard read it
  std::vector<float> samples;  // interleaved by channel, -1..1

  void Fields(FieldVisitor& v) {
    v("name", name);
    v("length", length);
    v("sampleRate", sampleRate);
    v("channels", channels);
    v("file", file);
    v("samples", samples);
  }

  // Seconds the clip plays; never negative.
  double GetLength() const;
};

}  // namespace engine
