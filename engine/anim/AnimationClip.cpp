/*
 * Works out a clip's length and maps playback time into it.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AnimationTrack::GetEndTime() const {
  return std::max({x.GetEndTime(), y.GetEndTime(), z.GetEndTime(), w.GetEndTime()});
}

float AnimationClip::GetLength() const {
  if (length > 0.0f) return length;
  float end = 0.0f;
  for (const AnimationTrack& track : tracks) end = std::max(end, track.GetEndTime());
  return end;
}

float AnimationClip::WrapTime(float time) const {
  const float clipLength = GetLength();
  // Also keeps fmod from dividing by zero.
  if (clipLength <= 0.0f) return 0.0f;
  if (!loop) return std::clamp(time, 0.0f, clipLength);
  // fmod keeps the sign: -0.5 in a 2-second clip stays -0.5, and adding the length gives 1.5.
  float wrapped = std::fmod(time, clipLength);
  return wrapped < 0.0f ? wrapped + clipLength : wrapped;
}

}  // namespace engine
