/*
 * Works out how long a clip plays, preferring its stated length over its sample data.
 */
#include "engine/audio/AudioClip.h"

namespace engine {

double AudioClip::GetLength() const {
  if (length > 0.0f) return length;
  if (samples.empty() || sampleRate <= 0 || channels <= 0) return 0.0;
  // Samples are interleaved, so 88200 of them in 2 channels at 44100 make 1 second.
  return static_cast<double>(samples.size() / static_cast<size_t>(channels)) / sampleRate;
}

}  // namespace engine
