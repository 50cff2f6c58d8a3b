/*
 * Looks up a controller's states and parameters by name and turns its transitions into a flat
 * table of indices. FindState and FindParameter are the base: FindProblems uses them to describe
 * names that lead nowhere, Link to store an index or -1 in their place. Link lays the any-state
 * transitions first, then those of each state, so a state's own run starts at its entry in
 * firstLinkOf. The finished table is cached in links_ and handed out again while a fresh build
 * compares equal to it.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

namespace engine {
namespace {

void CheckTransitions(const AnimatorController& controller, const std::vector<AnimatorTransition>& transitions,
                      const std::string& from, std::vector<std::string>& problems) {
  for (const AnimatorTransition& transition : transitions) {
    if (controller.FindState(transition.destination) < 0) {
      problems.push_back("transition from " + from + " goes to unknown state '" + transition.destination + "'");
    }
    for (const AnimatorCondition& condition : transition.conditions) {
      if (controller.FindParameter(condition.parameter) < 0) {
        problems.push_back("transition from " + from + " tests unknown parameter '" + condition.parameter + "'");
      }
    }
  }
}

}  // namespace

// A linear search, so of two states with the same name only the first is ever found.
int AnimatorController::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == stateName) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == parameterName) return static_cast<int>(i);
  }
  return -1;
}

// Gives -1 both for a controller without states and for a default state name that matches none, so
// callers must check before indexing.
int AnimatorController::GetDefaultStateIndex() const {
  if (states.empty()) return -1;
  return defaultState.empty() ? 0 : FindState(defaultState);
}

std::vector<std::string> AnimatorController::FindProblems() const {
  std::vector<std::string> problems;
  if (!defaultState.empty() && FindState(defaultState) < 0) {
    problems.push_back("default state '" + defaultState + "' is not a state");
  }
  for (const AnimatorState& state : states) CheckTransitions(*this, state.transitions, "'" + state.name + "'", problems);
  CheckTransitions(*this, anyStateTransitions, "any state", problems);
  return problems;
}

std::shared_ptr<const AnimatorLinks> AnimatorController::Link() const {
  auto built = std::make_shared<AnimatorLinks>();
  const auto add = [&](const AnimatorTransition& transition) {
    // firstCondition is the size before this transition's conditions are appended. After
    // transitions with 2 and 1 conditions, the third one's conditions start at 3.
    built->links.push_back({&transition, FindState(transition.destination), built->conditionParameters.size()});
    for (const AnimatorCondition& condition : transition.conditions) {
      built->conditionParameters.push_back(FindParameter(condition.parameter));
    }
  };
  for (const AnimatorTransition& transition : anyStateTransitions) add(transition);
  const auto timed = [](const std::vector<AnimatorTransition>& transitions) {
    return std::any_of(transitions.begin(), transitions.end(), [](const auto& t) { return t.hasExitTime; });
  };
  for (const AnimatorState& state : states) {
    built->firstLinkOf.push_back(built->links.size());
    for (const AnimatorTransition& transition : state.transitions) add(transition);
    // Any-state transitions are tested from every state, so a single one with an exit time marks
    // all states as timed.
    built->timedFrom.push_back(timed(anyStateTransitions) || timed(state.transitions));
  }
  // Links compare transition addresses as well as indices, so transitions that moved in memory
  // yield a new table even when their names are unchanged. Holders of the old table keep it
  // through their own shared_ptr.
  if (!links_ || !(*links_ == *built)) links_ = std::move(built);
  return links_;
}

}  // namespace engine
