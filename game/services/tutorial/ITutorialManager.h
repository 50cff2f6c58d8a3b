#pragma once
#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Instantiate.h"
#include "game/services/tutorial/ITutorialState.h"
#include "game/services/tutorial/TutorialStateData.h"
#include "game/services/tutorial/TutorialStateGroup.h"

namespace VelkGames::Tutorial {

// Runs one group of tutorial steps at a time: starts the steps the player has not done yet,
// records each as it completes and tells when a step and when the whole group is done. The
// listener decides where the progress record is kept and how to move on (GetNext).
template <class GameConfig, class Container>
class ITutorialManager : public engine::Behaviour {
 public:
  using State = ITutorialState<GameConfig, Container>;
  using Group = TutorialStateGroup<GameConfig, Container>;

  engine::Ref<engine::Transform> back;
  engine::Ref<ITutorialsHand> tutorialsHand;  // template of the pointing hand
  std::vector<Group> tutorialGroups;
  engine::Ref<ITutorialsHand> hand;
  engine::Event<const TutorialStateData&> OnStateComplited;
  engine::Event<const TutorialStateData&> OnGroupComplited;

  void Fields(engine::FieldVisitor& v) override {
    v("back", back);
    v("tutorialsHand", tutorialsHand);
    v("tutorialGroups", tutorialGroups);
  }

  engine::Transform* GetBack() const { return back.Get(); }

  // Made once, on first use, at the back's pose as its child; none without back or template.
  ITutorialsHand* GetHand() {
    if (!hand && back && tutorialsHand) {
      engine::GameObject* clone =
          engine::Instantiate(GetWorld(), tutorialsHand->GetGameObject(), back->GetPosition(), back->GetRotation(), back.Get());
      if (clone) hand = clone->template GetComponent<ITutorialsHand>();
    }
    return hand.Get();
  }

  int32_t GetGroupsCount() const { return static_cast<int32_t>(tutorialGroups.size()); }
  const TutorialStateData& GetStateData() const { return *stateData; }

  // Wires the current group's steps; throws std::out_of_range when no group has that index.
  virtual void Init(TutorialStateData& data, const GameConfig&) {
    InitStates();
    stateData = &data;
    tutorialGroup = groups.at(data.groupIndex);
    completedCount = data.tutorialIndices.size();
    for (size_t i = 0; i < tutorialGroup->tutorialStates.size(); ++i) {
      if (IsDone(static_cast<int32_t>(i)) || !tutorialGroup->tutorialStates[i]) continue;
      tutorialGroup->tutorialStates[i]->OnStateComplited.template Subscribe<&ITutorialManager::StepComplited>(
          this, static_cast<int32_t>(i));
    }
  }

  virtual void Hide() = 0;

  virtual void StartState() {
    if (!tutorialGroup) return;
    for (size_t i = 0; i < tutorialGroup->tutorialStates.size(); ++i) {
      if (!IsDone(static_cast<int32_t>(i)) && tutorialGroup->tutorialStates[i]) {
        tutorialGroup->tutorialStates[i]->StartState();
      }
    }
  }

  void StateComplited() { OnStateComplited.Raise(*stateData); }
  void GroupComplited() { OnGroupComplited.Raise(*stateData); }

  // Groups by their index, built on the first call; two groups with one index are an error.
  void InitStates() {
    if (statesBuilt) return;
    for (Group& group : tutorialGroups) {
      if (!groups.emplace(group.tutorialGroupIndex, &group).second) {
        groups.clear();
        throw std::invalid_argument("tutorial group index " + std::to_string(group.tutorialGroupIndex) +
                                    " is used by more than one group");
      }
    }
    statesBuilt = true;
  }

 protected:
  Group* tutorialGroup = nullptr;
  TutorialStateData* stateData = nullptr;

 private:
  void StepComplited(int32_t index) {
    ++completedCount;
    stateData->tutorialIndices.push_back(index);
    StateComplited();
    if (completedCount == tutorialGroup->tutorialStates.size()) GroupComplited();
  }

  bool IsDone(int32_t index) const {
    const auto& done = stateData->tutorialIndices;
    return std::find(done.begin(), done.end(), index) != done.end();
  }

  std::map<int32_t, Group*> groups;
  bool statesBuilt = false;
  size_t completedCount = 0;
};

}  // namespace VelkGames::Tutorial
