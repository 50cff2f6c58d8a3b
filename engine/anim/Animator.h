#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBinding.h"
#include "engine/core/Behaviour.h"

namespace engine {

struct AnimatorStateInfo {
  std::string name;            // empty when no state plays
  float normalizedTime = 0.0f;  // 1 per pass through the clip; keeps growing while it loops
  float length = 0.0f;          // seconds of the clip
  bool loop = false;

  bool IsName(std::string_view stateName) const { return name == stateName; }
};

// Whether an animator writes its poses while no camera sees a renderer under its object, or
// nothing draws the world at all (a headless run): its states, times and transitions go on
// either way, and the first frame it is seen again shows the pose for its current time.
enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms };
template <>
struct EnumNames<AnimatorCullingMode> {
  static constexpr const char* kNames[] = {"alwaysAnimate", "cullUpdateTransforms"};
};

// Plays the states of a controller on this object's descendants, moved by named parameters.
// Advanced by the AnimationSystem after each frame's updates while active and enabled.
// Animators whose poses only show (no collider or logic reads the bones they move) take
// CullUpdateTransforms, so poses nobody sees are not sampled.
// A parameter the controller does not declare, or one set as another type, is ignored with a
// warning (once per name). The controller's names are looked up when it is given: change a
// controller before handing it to SetController.
// Each starts a cache line, so that what every frame reads of it (the active flag, the culling
// decision, state, times, the controller's pointer, the bindings) lies in the two lines after
// the first.
class alignas(64) Animator : public Behaviour {
 public:
  float speed = 1.0f;  // playback speed of every state
  AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;

  // Starts over in the default state with every parameter at its default.
  void SetController(Asset<AnimatorController> controller);
  // A controller made in code rather than read from a file.
  void SetController(std::shared_ptr<AnimatorController> controller) {
    SetController(Asset<AnimatorController>({}, std::move(controller)));
  }
  const Asset<AnimatorController>& GetController() const { return controller_; }

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int32_t value);
  int32_t GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  // Jumps to the state at once (ending any cross-fade); an unknown state is ignored with a warning.
  void Play(std::string_view stateName, float normalizedTime = 0.0f);
  AnimatorStateInfo GetCurrentStateInfo() const;
  AnimatorStateInfo GetNextStateInfo() const;  // the state faded into; empty name when none
  bool IsInTransition() const { return next_ >= 0; }

  // Moves time on by `deltaTime` x speed, takes a transition when one holds, writes the pose
  // (unless `seen` is false and the culling mode leaves poses out then).
  void Advance(float deltaTime, bool seen = true);
  // Finds the animated transforms by path again (after the hierarchy below changed).
  void Rebind();

  void Fields(FieldVisitor& v) override;

 protected:
  void Awake() override;

 private:
  friend class AnimationSystem;
  struct Value {
    float f = 0.0f;
    int32_t i = 0;
    bool b = false;  // bools and triggers
  };

  Value* FindValue(std::string_view name, AnimatorParameterType type, const char* operation);
  const Value* FindValue(std::string_view name, AnimatorParameterType type, const char* operation) const;
  void WarnOnce(std::string_view name, const std::string& message) const;
  void ResetToDefaults();
  void EnterState(int state, float normalizedTime);
  using Link = AnimatorLinks::Link;
  void TryTransitions(float previousNormalizedTime);  // takes the first that holds
  bool Holds(const Link& link, float previousNormalizedTime) const;
  bool Holds(const AnimatorCondition& condition, int parameter) const;
  void Fire(const Link& link);
  void WritePose();
  // Whether Advance writes a pose, told whether it is seen.
  bool Poses(bool seen) const { return seen || cullingMode != AnimatorCullingMode::CullUpdateTransforms; }
  // The binding of the current state; null when none plays.
  const ClipBinding* CurrentBinding() const {
    return current_ >= 0 ? &bindings_[static_cast<size_t>(current_)] : nullptr;  // one binding per state
  }
  // Asks the caches ahead for what Advance reads first.
  void PrefetchState() const {
    __builtin_prefetch(&seen_);
    __builtin_prefetch(&controller_);
  }
  const AnimationClip* ClipOf(int state) const;
  float StateLength(int state) const;
  float NormalizedTime(int state, float time) const;
  AnimatorStateInfo InfoOf(int state, float time) const;

  // Laid out with what every frame reads first and together (the culling decision, state,
  // times, the controller's pointer), as a crowd's animators are visited one after another.
  // Whether a camera sees it, as the AnimationSystem last decided; until it decides it counts as seen.
  enum class Seen : uint8_t { Undecided, Yes, No };
  Seen seen_ = Seen::Undecided;
  bool poseOwed_ = false;  // a pose was left out since the last one written
  // The last look found no transition to take, and none can fire before a parameter or the
  // state changes (none tested here waits for an exit time), so the next looks are left out.
  bool settled_ = false;
  bool tracked_ = false;
  int current_ = -1;
  float currentTime_ = 0.0f;  // seconds into the current state
  int next_ = -1;
  float nextTime_ = 0.0f;
  float fadeElapsed_ = 0.0f;
  float fadeDuration_ = 0.0f;
  Asset<AnimatorController> controller_;
  std::vector<ClipBinding> bindings_;  // one per state
  std::shared_ptr<const AnimatorLinks> links_;  // the controller's, found when it was given
  std::vector<Value> values_;           // one per declared parameter
  mutable std::vector<std::string> warned_;
};

}  // namespace engine
