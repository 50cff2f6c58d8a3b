#pragma once
#include <cstdint>
#include <vector>

#include "engine/data/FieldVisitor.h"

namespace VelkGames::Animation {

// Three whole numbers in hundredths.
struct PhysicsToAnimationInt3 {
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;

  void Fields(engine::FieldVisitor& v) {
    v("x", x);
    v("y", y);
    v("z", z);
  }
};

// One sample of one bone; every number is in hundredths (125 means 1.25).
struct PhysicsToAnimationFrame {
  int32_t time = 0;  // hundredths of a second since the recording began
  PhysicsToAnimationInt3 pos;
  PhysicsToAnimationInt3 rot;  // x, y, z of the local rotation quaternion
  int32_t w = 0;

  void Fields(engine::FieldVisitor& v) {
    v("time", time);
    v("pos", pos);
    v("rot", rot);
    v("w", w);
  }
};

// The track of one bone, frames in increasing time.
struct PhysicsToAnimationData {
  std::vector<PhysicsToAnimationFrame> frames;

  void Fields(engine::FieldVisitor& v) { v("frames", frames); }
};

// One recorded fall: a track per bone, in the hierarchy order of the bones' rigid bodies.
struct PhysicsToAnimationDatas {
  std::vector<PhysicsToAnimationData> datas;

  void Fields(engine::FieldVisitor& v) { v("datas", datas); }
};

}  // namespace VelkGames::Animation
