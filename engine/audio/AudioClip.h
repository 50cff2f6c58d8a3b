#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/FieldVisitor.h"

namespace engine {

// A sound asset. The samples may be absent (a back end that streams from elsewhere, or a
// headless run); the length then says how long the clip plays.
struct AudioClip {
  std::string name;
  float length = 0.0f;  // seconds; 0: taken from the samples
  int32_t sampleRate = 44100;  // frames per second
  int32_t channels = 1;
  std::vector<float> samples;  // interleaved by channel, -1..1

  void Fields(FieldVisitor& v) {
    v("name", name);
    v("length", length);
    v("sampleRate", sampleRate);
    v("channels", channels);
    v("samples", samples);
  }

  // Seconds the clip plays; never negative.
  double GetLength() const;
};

}  // namespace engine
