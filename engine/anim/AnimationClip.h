#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/data/EnumCodec.h"

namespace engine {

enum class AnimatedProperty { LocalPosition, LocalRotation, LocalEulerAngles, LocalScale };

template <>
struct EnumNames<AnimatedProperty> {
  static constexpr const char* kNames[] = {"localPosition", "localRotation", "localEulerAngles",
                                                          "localScale"};
};

// One property of one transform over the clip's time. A component whose curve has no key is
// left as the transform has it. localRotation takes x, y, z, w (normalised after sampling);
// localEulerAngles takes degrees in x, y, z.
struct AnimationTrack {
  std::string path;  // of a descendant, names separated by '/'; empty for the animated object itself
  AnimatedProperty property = AnimatedProperty::LocalPosition;
  AnimationCurve x;
  AnimationCurve y;
  AnimationCurve z;
  AnimationCurve w;

  float GetEndTime() const;

  void Fields(FieldVisitor& v) {
    v("path", path);
    v("property", property);
    v("x", x);
    v("y", y);
    v("z", z);
    v("w", w);
  }
};

struct AnimationClip {
  std::string name;
  float length = 0.0f;  // seconds; 0 means up to the last key of any track
  bool loop = false;
  std::vector<AnimationTrack> tracks;

  float GetLength() const;
  // Clip time for a playback time: wrapped when looping, held at the ends otherwise.
  float WrapTime(float time) const;
  bool IsEmpty() const { return tracks.empty(); }

  void Fields(FieldVisitor& v) {
    v("name", name);
    v("length", length);
    v("loop", loop);
    v("tracks", tracks);
  }
};

}  // namespace engine
