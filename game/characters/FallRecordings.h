#pragma once
#include <cstddef>
#include <deque>
#include <initializer_list>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/FieldVisitor.h"
#include "game/characters/PhysicsToAnimationCurve.h"
#include "game/characters/PhysicsToAnimationData.h"

namespace VelkGames::Animation {

// The recorded falls of a skin. Every clone of the skin shares one of these, so each recording's
// curves are built, and its poses sampled at the physics step, once for all of them.
class FallRecordings {
 public:
  // One track's pose at one playback step.
  struct Pose {
    engine::Vector3 position{0.0f};
    engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  // Poses of every track at t = 0, step, 2 step ... (t summed as playback sums it) while t is
  // below the recording's duration.
  struct Sampled {
    float step = 0.0f;
    size_t tracks = 0;
    std::vector<Pose> poses;  // step index * tracks + track
    size_t Steps() const { return tracks ? poses.size() / tracks : 0; }
  };

  FallRecordings() = default;
  FallRecordings(std::vector<PhysicsToAnimationDatas> recordings) : list(std::move(recordings)) {}
  FallRecordings(std::initializer_list<PhysicsToAnimationDatas> recordings) : list(recordings) {}

  size_t size() const { return list.size(); }
  bool empty() const { return list.empty(); }

  // The playable curves of a recording, one per track, in track order.
  const std::vector<PhysicsToAnimationCurve>& Curves(size_t index) const;
  // The last track's end time, seconds; playback runs while t is below it.
  float Duration(size_t index) const;
  const Sampled& Sample(size_t index, float step) const;

  std::vector<PhysicsToAnimationDatas> list;

 private:
  struct Prepared {
    std::vector<PhysicsToAnimationCurve> curves;
    std::deque<Sampled> sampled;  // one per step length asked for; references stay valid
    bool built = false;
  };
  const Prepared& Prepare(size_t index) const;

  mutable std::vector<Prepared> prepared_;
};

}  // namespace VelkGames::Animation

namespace engine {

// In data files the recordings are a plain array of recorded falls.
template <>
struct FieldCodec<VelkGames::Animation::FallRecordings> {
  using List = std::vector<VelkGames::Animation::PhysicsToAnimationDatas>;
  static Json Write(VelkGames::Animation::FallRecordings& v, FieldVisitor& visitor, const std::string& path) {
    return FieldCodec<List>::Write(v.list, visitor, path);
  }
  static void Read(const Json& j, VelkGames::Animation::FallRecordings& v, FieldVisitor& visitor,
                   const std::string& path) {
    List list;
    FieldCodec<List>::Read(j, list, visitor, path);
    v = VelkGames::Animation::FallRecordings(std::move(list));
  }
};

}  // namespace engine
