#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/FieldVisitor.h"

// The recorded fall of a ragdoll, as baked animation reads it. Every number is a 32-bit
// integer holding hundredths: a stored 125 means 1.25.
namespace engine {

struct Vector3Int {
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;
  void Fields(FieldVisitor& v) {
    v("x", x);
    v("y", y);
    v("z", z);
  }
  bool operator==(const Vector3Int&) const = default;
};

// One sample of one bone.
struct PhysicsToAnimationFrame {
  int32_t time = 0;  // hundredths of a second since the recording began
  Vector3Int pos;    // local position, hundredths of a unit
  Vector3Int rot;    // x, y, z of the local rotation quaternion, hundredths
  int32_t w = 0;     // w of that quaternion, hundredths
  void Fields(FieldVisitor& v) {
    v("time", time);
    v("pos", pos);
    v("rot", rot);
    v("w", w);
  }
  bool operator==(const PhysicsToAnimationFrame&) const = default;
};

// The track of one bone, in increasing time.
struct PhysicsToAnimationData {
  std::vector<PhysicsToAnimationFrame> frames;
  void Fields(FieldVisitor& v) { v("frames", frames); }
};

// One recorded fall: a track per bone, bones in hierarchy order under the bone root.
struct PhysicsToAnimationDatas {
  std::vector<PhysicsToAnimationData> datas;
  void Fields(FieldVisitor& v) { v("datas", datas); }
};

// Rounded to the nearest hundredth, saturating at the limits of a 32-bit int.
int32_t ToHundredths(float value);
PhysicsToAnimationFrame MakeFrame(float seconds, const Vector3& localPosition, const Quaternion& localRotation);

}  // namespace engine
