/*
 * Builds playable curves and sampled poses from the recorded falls on first request and keeps them
 * for later calls. Curves, Duration and Sample all go through Prepare, and `index` must be below
 * size().
 */
#include "game/characters/FallRecordings.h"

namespace VelkGames::Animation {

const FallRecordings::Prepared& FallRecordings::Prepare(size_t index) const {
  // A change in the list's length drops everything prepared, along with references handed out
  // earlier.
  if (prepared_.size() != list.size()) prepared_.assign(list.size(), Prepared{});
  Prepared& entry = prepared_[index];
  if (!entry.built) {
    entry.curves.reserve(list[index].datas.size());
    for (const auto& track : list[index].datas) entry.curves.emplace_back(track);
    entry.built = true;
  }
  return entry;
}

const std::vector<PhysicsToAnimationCurve>& FallRecordings::Curves(size_t index) const {
  return Prepare(index).curves;
}

float FallRecordings::Duration(size_t index) const {
  const auto& curves = Curves(index);
  return curves.empty() ? 0.0f : curves.back().MaxTime();
}

const FallRecordings::Sampled& FallRecordings::Sample(size_t index, float step) const {
  Prepare(index);
  Prepared& entry = prepared_[index];
  for (const Sampled& sampled : entry.sampled) {
    if (sampled.step == step) return sampled;
  }
  Sampled& sampled = entry.sampled.emplace_back();
  sampled.step = step;
  sampled.tracks = entry.curves.size();
  const float duration = Duration(index);
  if (step > 0.0f) {
    // With a duration of 0.05 and a step of 0.02, t takes 0, 0.02 and 0.04; two tracks then give
    // six poses.
    for (float t = 0.0f; t < duration; t += step) {
      for (const auto& curve : entry.curves) sampled.poses.push_back({curve.EvaluatePosition(t), curve.EvaluateRotation(t)});
    }
  }
  return sampled;
}

}  // namespace VelkGames::Animation
