/*
 * Runs a state machine over animation clips and poses the object from the current state and,
 * during a fade, the next one. SetController prepares one binding per state and one value per
 * parameter, in the controller's own order, so the same indices serve both sides. Advance moves
 * the clocks, then either carries on a fade or tests transitions, and finally writes the pose or
 * notes that it is owed. The settled_ flag skips transition tests that could not turn out
 * differently; whatever changes a parameter or the current state has to clear it.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/Log.h"

namespace engine {

void Animator::Awake() {
  if (auto* system = GetWorld().GetSystem<AnimationSystem>()) system->Track(*this);
}

void Animator::SetController(Asset<AnimatorController> controller) {
  controller_ = std::move(controller);
  // Old bindings belong to the previous controller's states, so all are replaced; a null
  // controller leaves none.
  bindings_.assign(controller_ ? controller_->states.size() : 0, ClipBinding());
  for (size_t i = 0; i < bindings_.size(); ++i) {
    if (const AnimationClip* clip = controller_->states[i].clip.Get()) bindings_[i].Reserve(*clip);
  }
  ResetToDefaults();
  links_ = controller_ ? controller_->Link() : nullptr;
  // -1 means no state. It stays that way when there is no controller or no default state, and
  // Advance and WritePose then do nothing.
  current_ = -1;
  next_ = -1;
  if (!controller_) return;
  for (const std::string& problem : controller_->FindProblems()) {
    Log::Warning("animator controller '", controller_->name, "' on '", GetName(), "': ", problem);
  }
  if (int start = controller_->GetDefaultStateIndex(); start >= 0) EnterState(start, 0.0f);
}

void Animator::ResetToDefaults() {
  settled_ = false;
  values_.clear();
  if (!controller_) return;
  for (const AnimatorParameter& parameter : controller_->parameters) {
    // A trigger starts unset whatever its declared default, so none fires before SetTrigger is
    // called.
    values_.push_back({parameter.defaultFloat, parameter.defaultInt,
                       parameter.type == AnimatorParameterType::Trigger ? false : parameter.defaultBool});
  }
}

// Remembers names only, not messages: once a name has been reported, later problems with that same
// name on this animator stay silent.
void Animator::WarnOnce(std::string_view name, const std::string& message) const {
  if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
  warned_.emplace_back(name);
  Log::Warning("animator on '", GetName(), "': ", message);
}

// Returns null for an unknown name or a different declared type; setters then change nothing and
// getters return false or zero.
const Animator::Value* Animator::FindValue(std::string_view name, AnimatorParameterType type,
                                           const char* operation) const {
  int index = controller_ ? controller_->FindParameter(name) : -1;
  if (index < 0) {
    WarnOnce(name, std::string(operation) + ": no parameter '" + std::string(name) + "'");
    return nullptr;
  }
  AnimatorParameterType declared = controller_->parameters[static_cast<size_t>(index)].type;
  if (declared != type) {
    WarnOnce(name, std::string(operation) + ": parameter '" + std::string(name) + "' is a " + EnumName(declared) +
                       ", not a " + EnumName(type));
    return nullptr;
  }
  return &values_[static_cast<size_t>(index)];
}

Animator::Value* Animator::FindValue(std::string_view name, AnimatorParameterType type, const char* operation) {
  settled_ = false;  // a parameter may change
  return const_cast<Value*>(std::as_const(*this).FindValue(name, type, operation));
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Value* found = FindValue(name, AnimatorParameterType::Bool, "SetBool")) found->b = value;
}
bool Animator::GetBool(std::string_view name) const {
  const Value* found = FindValue(name, AnimatorParameterType::Bool, "GetBool");
  return found && found->b;
}
void Animator::SetInteger(std::string_view name, int32_t value) {
  if (Value* found = FindValue(name, AnimatorParameterType::Int, "SetInteger")) found->i = value;
}
int32_t Animator::GetInteger(std::string_view name) const {
  const Value* found = FindValue(name, AnimatorParameterType::Int, "GetInteger");
  return found ? found->i : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (Value* found = FindValue(name, AnimatorParameterType::Float, "SetFloat")) found->f = value;
}
float Animator::GetFloat(std::string_view name) const {
  const Value* found = FindValue(name, AnimatorParameterType::Float, "GetFloat");
  return found ? found->f : 0.0f;
}
void Animator::SetTrigger(std::string_view name) {
  if (Value* found = FindValue(name, AnimatorParameterType::Trigger, "SetTrigger")) found->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (Value* found = FindValue(name, AnimatorParameterType::Trigger, "ResetTrigger")) found->b = false;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  int state = controller_ ? controller_->FindState(stateName) : -1;
  if (state < 0) {
    WarnOnce(stateName, "Play: no state '" + std::string(stateName) + "'");
    return;
  }
  EnterState(state, normalizedTime);
}

// Switches at once and drops any fade in progress. A normalized time of 0.5 in a 2-second clip
// starts the clock at 1 second.
void Animator::EnterState(int state, float normalizedTime) {
  settled_ = false;
  current_ = state;
  currentTime_ = normalizedTime * StateLength(state);
  next_ = -1;
  fadeElapsed_ = 0.0f;
  fadeDuration_ = 0.0f;
}

const AnimationClip* Animator::ClipOf(int state) const {
  return controller_->states[static_cast<size_t>(state)].clip.Get();
}

float Animator::StateLength(int state) const {
  const AnimationClip* clip = ClipOf(state);
  float length = clip ? clip->GetLength() : 0.0f;
  return length > 0.0f ? length : 1.0f;  // a state without a clip runs on a one-second clock
}

// Not wrapped: 5 seconds into a 2-second clip gives 2.5, so the whole part counts finished loops,
// which exit times rely on. StateLength is above zero, so the division holds.
float Animator::NormalizedTime(int state, float time) const { return time / StateLength(state); }

// A state without a clip reports length 0, although its normalized time still runs on the
// one-second clock.
AnimatorStateInfo Animator::InfoOf(int state, float time) const {
  if (!controller_ || state < 0) return {};
  const AnimationClip* clip = ClipOf(state);
  return {controller_->states[static_cast<size_t>(state)].name, NormalizedTime(state, time),
          clip ? clip->GetLength() : 0.0f, clip && clip->loop};
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const { return InfoOf(current_, currentTime_); }
AnimatorStateInfo Animator::GetNextStateInfo() const { return InfoOf(next_, nextTime_); }

void Animator::Advance(float deltaTime, bool seen) {
  if (!controller_ || current_ < 0) return;
  const auto& states = controller_->states;
  const float step = deltaTime * speed;
  // Taken before the clock moves, so that an exit time passed during this step can be noticed.
  const float previous = NormalizedTime(current_, currentTime_);
  currentTime_ += step * states[static_cast<size_t>(current_)].speed;
  if (next_ >= 0) {
    nextTime_ += step * states[static_cast<size_t>(next_)].speed;
    // The absolute value lets a fade finish even when speed is negative and the clips run
    // backwards.
    fadeElapsed_ += std::fabs(step);
    if (fadeElapsed_ >= fadeDuration_) {
      // The next state keeps the time it reached while fading in, so its motion goes on without a
      // jump. Its own transitions are first tested on the following Advance.
      current_ = next_;
      currentTime_ = nextTime_;
      next_ = -1;
      settled_ = false;
    }
  } else if (!settled_) {
    TryTransitions(previous);
  }
  // The clocks have already moved, so a pose written later shows the right time without replaying
  // skipped frames.
  if (!Poses(seen)) {
    poseOwed_ = true;
    return;
  }
  WritePose();
}

void Animator::WritePose() {
  poseOwed_ = false;
  if (!controller_ || current_ < 0) return;
  if (const AnimationClip* clip = ClipOf(current_)) {
    bindings_[static_cast<size_t>(current_)].Apply(*clip, *this, clip->WrapTime(currentTime_));
  }
  if (next_ < 0) return;
  if (const AnimationClip* clip = ClipOf(next_)) {
    // Applied after the current state's clip, with the fade's share: 0.1 seconds into a 0.4-second
    // fade gives 0.25. The divisor is above zero because Fire sets next_ only for a positive
    // duration.
    bindings_[static_cast<size_t>(next_)].Apply(*clip, *this, clip->WrapTime(nextTime_),
                                                fadeElapsed_ / fadeDuration_);
  }
}

// The links hold the any-state transitions first, then a run for each state. The first one that
// holds wins, so any-state transitions go before the state's own, and list order is priority.
void Animator::TryTransitions(float previousNormalizedTime) {
  const std::vector<Link>& links = links_->links;
  const size_t anyStateCount = controller_->anyStateTransitions.size();
  for (size_t i = 0; i < anyStateCount; ++i) {
    const Link& link = links[i];
    if (!Holds(link, previousNormalizedTime)) continue;
    // Without the self check, a condition that stays true would restart the current state again
    // and again.
    if (link.destination < 0 || (link.destination == current_ && !link.transition->canTransitionToSelf)) continue;
    Fire(link);
    return;
  }
  const size_t first = links_->firstLinkOf[static_cast<size_t>(current_)];
  const size_t count = controller_->states[static_cast<size_t>(current_)].transitions.size();
  for (size_t i = first; i < first + count; ++i) {
    const Link& link = links[i];
    if (link.destination >= 0 && Holds(link, previousNormalizedTime)) {
      Fire(link);
      return;
    }
  }
  // Reached only when nothing fired. Conditions read nothing but parameters, so their outcome
  // stands until one changes; timedFrom keeps a state being tested.
  settled_ = !links_->timedFrom[static_cast<size_t>(current_)];
}

// All conditions must hold, and the exit time as well if there is one. With neither, the
// transition holds at once.
bool Animator::Holds(const Link& link, float previousNormalizedTime) const {
  const AnimatorTransition& transition = *link.transition;
  for (size_t c = 0; c < transition.conditions.size(); ++c) {
    if (!Holds(transition.conditions[c], links_->conditionParameters[link.firstCondition + c])) return false;
  }
  if (!transition.hasExitTime) return true;
  const float now = NormalizedTime(current_, currentTime_);
  const float exit = transition.exitTime;
  const AnimationClip* clip = ClipOf(current_);
  if (clip && clip->loop && exit < 1.0f) {
    // True only in the step that crosses the exit point. With exit 0.75, going from 1.7 to 1.8
    // compares floor 1 with floor 0 and holds; going from 1.8 to 1.9 does not. Conditions met
    // after the crossing wait for the next loop.
    return std::floor(now - exit) > std::floor(previousNormalizedTime - exit);  // passed it in this loop
  }
  // Stays true once reached. An exit time of 2 on a looping clip means after two full runs.
  return now >= exit;
}

bool Animator::Holds(const AnimatorCondition& condition, int parameter) const {
  // A condition without a parameter counts as unmet, which blocks its whole transition.
  if (parameter < 0) return false;
  const Value& value = values_[static_cast<size_t>(parameter)];
  float number = 0.0f;
  switch (controller_->parameters[static_cast<size_t>(parameter)].type) {
    case AnimatorParameterType::Bool:
    case AnimatorParameterType::Trigger: number = value.b ? 1.0f : 0.0f; break;
    case AnimatorParameterType::Int: number = static_cast<float>(value.i); break;
    case AnimatorParameterType::Float: number = value.f; break;
  }
  switch (condition.mode) {
    case AnimatorConditionMode::IsTrue: return number != 0.0f;
    case AnimatorConditionMode::IsFalse: return number == 0.0f;
    case AnimatorConditionMode::Equals: return number == condition.threshold;
    case AnimatorConditionMode::NotEqual: return number != condition.threshold;
    case AnimatorConditionMode::Greater: return number > condition.threshold;
    case AnimatorConditionMode::Less: return number < condition.threshold;
  }
  return false;
}

void Animator::Fire(const Link& link) {
  const AnimatorTransition& transition = *link.transition;
  // Uses up the triggers this transition names, so one SetTrigger does not fire it again; other
  // triggers stay set. One set during a fade waits, as transitions are not tested then.
  for (size_t c = 0; c < transition.conditions.size(); ++c) {
    const int parameter = links_->conditionParameters[link.firstCondition + c];
    if (parameter >= 0 && controller_->parameters[static_cast<size_t>(parameter)].type == AnimatorParameterType::Trigger) {
      values_[static_cast<size_t>(parameter)].b = false;
    }
  }
  // A zero duration cuts straight over, which also keeps WritePose from dividing by zero.
  if (transition.duration <= 0.0f) {
    EnterState(link.destination, 0.0f);
    return;
  }
  next_ = link.destination;
  nextTime_ = 0.0f;
  fadeElapsed_ = 0.0f;
  fadeDuration_ = transition.duration;
}

// The current state, clocks and parameter values are left as they are.
void Animator::Rebind() {
  for (ClipBinding& binding : bindings_) binding.Reset();
}

void Animator::Fields(FieldVisitor& v) {
  v("speed", speed);
  v("cullingMode", cullingMode);
  // Read into a copy so that a changed controller goes through SetController, which rebuilds
  // bindings and values. Reading the same controller again leaves the running state undisturbed.
  Asset<AnimatorController> controller = controller_;
  v("controller", controller);
  if (v.IsReading() && !(controller == controller_)) SetController(std::move(controller));
}

}  // namespace engine
