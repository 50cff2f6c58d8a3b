#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/data/EnumCodec.h"
#include "engine/data/Asset.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
template <>
struct EnumNames<AnimatorParameterType> {
  static constexpr const char* kNames[] = {"float", "int", "bool", "trigger"};
};

// isTrue / isFalse test bools and triggers (a trigger condition is isTrue); the comparisons take
// `threshold` and test ints and floats (equals / notEqual also bools, threshold 0 or 1).
enum class AnimatorConditionMode { IsTrue, IsFalse, Equals, NotEqual, Greater, Less };
template <>
struct EnumNames<AnimatorConditionMode> {
  static constexpr const char* kNames[] = {"isTrue", "isFalse", "equals", "notEqual", "greater",
                                                               "less"};
};

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.0f;
  int32_t defaultInt = 0;
  bool defaultBool = false;

  void Fields(FieldVisitor& v) {
    v("name", name);
    v("type", type);
    v("defaultFloat", defaultFloat);
    v("defaultInt", defaultInt);
    v("defaultBool", defaultBool);
  }
};

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::IsTrue;
  float threshold = 0.0f;

  void Fields(FieldVisitor& v) {
    v("parameter", parameter);
    v("mode", mode);
    v("threshold", threshold);
  }
};

// Fires when every condition holds and, with hasExitTime, once the source state has played to
// exitTime (normalised; for a looping state below 1, each time a loop passes it). The trigger
// parameters among its conditions are reset when it fires.
struct AnimatorTransition {
  std::string destination;  // state name
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;
  float duration = 0.0f;  // seconds of cross-fade; 0 switches at once
  // Any-state transitions only: whether it may restart the state already playing.
  bool canTransitionToSelf = false;

  void Fields(FieldVisitor& v) {
    v("destination", destination);
    v("conditions", conditions);
    v("hasExitTime", hasExitTime);
    v("exitTime", exitTime);
    v("duration", duration);
    v("canTransitionToSelf", canTransitionToSelf);
  }
};

struct AnimatorState {
  std::string name;
  Asset<AnimationClip> clip;  // none: the state poses nothing and runs on a one-second clock
  float speed = 1.0f;
  std::vector<AnimatorTransition> transitions;

  void Fields(FieldVisitor& v) {
    v("name", name);
    v("clip", clip);
    v("speed", speed);
    v("transitions", transitions);
  }
};

// A controller's transitions with the names they use found as indices: what its animators test
// every frame, worked out when a controller is given and shared by every animator given it as
// it stands then.
struct AnimatorLinks {
  struct Link {
    const AnimatorTransition* transition;
    int destination;        // state index, -1 when unknown
    size_t firstCondition;  // into conditionParameters
    bool operator==(const Link&) const = default;
  };
  std::vector<Link> links;                // the any-state transitions, then each state's in order
  std::vector<size_t> firstLinkOf;        // per state, where its transitions start in links
  std::vector<int> conditionParameters;  // per condition of links, its parameter index or -1
  // Per state, whether a transition tested there (its own or an any-state one) waits for an exit
  // time; where none does, only parameters and the state decide whether one fires.
  std::vector<bool> timedFrom;
  bool operator==(const AnimatorLinks&) const = default;
};

// The states an animator moves through and the parameters that move it.
struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::string defaultState;  // empty: the first state
  std::vector<AnimatorTransition> anyStateTransitions;

  int FindState(std::string_view stateName) const;  // -1 when absent
  int FindParameter(std::string_view parameterName) const;
  int GetDefaultStateIndex() const;
  // Plain descriptions of names that lead nowhere (unknown states, parameters), empty when sound.
  std::vector<std::string> FindProblems() const;
  // The links as the controller stands now; the same shared table while nothing changed.
  std::shared_ptr<const AnimatorLinks> Link() const;

  void Fields(FieldVisitor& v) {
    v("name", name);
    v("parameters", parameters);
    v("states", states);
    v("defaultState", defaultState);
    v("anyStateTransitions", anyStateTransitions);
  }

 private:
  mutable std::shared_ptr<const AnimatorLinks> links_;
};

}  // namespace engine
