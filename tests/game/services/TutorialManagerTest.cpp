/*
 * Drives ITutorialManager with small test steps, groups and a hand, and checks how progress is
 * resumed, recorded and announced. Tests build groups with Group, call Init with a progress
 * record, then StartState, and finish steps by hand through Done. The fixture writes the manager's
 * step and group events into one list, so their relative order can be compared. Other tests cover
 * bad group indices, the record's own counting and the creation of the hand.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "game/services/tutorial/ITutorialManager.h"

namespace {

using namespace VelkGames::Tutorial;

// The manager and step templates need these two types, but nothing here reads them, so they stay
// empty.
struct Config {};
struct Container {};

// A step that notes its start and completes when the test says so, so completion order is up to
// the test.
class Step final : public ITutorialState<Config, Container> {
 public:
  void Init(const Config&, Container&) override {}
  void StartState() override { started = true; }
  bool IsForceTutorial() override { return false; }
  bool IsReadyOnStart() override { return true; }
  void ShowHand(const engine::Vector3&) override {}
  void HideHand() override {}
  void Done() { OnStateComplited.Raise(); }
  bool started = false;
};

class Hand final : public ITutorialsHand {};

class Manager final : public ITutorialManager<Config, Container> {
 public:
  void Hide() override {}
};

class TutorialManagerTest : public ::testing::Test {
 protected:
  TutorialManagerTest() {
    manager = &world.CreateGameObject("Tutorial").AddComponent<Manager>();
    manager->OnStateComplited.Subscribe([&](const TutorialStateData& d) { events.push_back("step " + Indices(d)); });
    manager->OnGroupComplited.Subscribe([&](const TutorialStateData& d) { events.push_back("group " + Indices(d)); });
  }

  // Adds a group to the manager and returns its steps by position. The world owns them, so the
  // pointers stay usable as long as their objects live. Call it before Init, which looks the group
  // up by index.
  std::vector<Step*> Group(int index, int steps) {
    Manager::Group group{"group " + std::to_string(index), index, {}};
    std::vector<Step*> made;
    for (int i = 0; i < steps; ++i) {
      made.push_back(&world.CreateGameObject("Step").AddComponent<Step>());
      group.tutorialStates.emplace_back(made.back());
    }
    manager->tutorialGroups.push_back(group);
    return made;
  }

  // Joins the indices without separators, so {1, 2, 0} reads "120"; this is clear just for single
  // digits.
  static std::string Indices(const TutorialStateData& d) {
    std::string text;
    for (int32_t i : d.tutorialIndices) text += std::to_string(i);
    return text;
  }

  engine::World world;
  Manager* manager = nullptr;
  std::vector<std::string> events;
  Config config;
};

TEST_F(TutorialManagerTest, ResumingStartsOnlyTheStepsLeftAndCompletesTheGroupOnce) {
  auto steps = Group(0, 3);
  // Step 1 of group 0 is recorded as done. Init keeps hold of this record and later steps are
  // added to it, so it has to outlive the run.
  TutorialStateData data{0, {1}};
  manager->Init(data, config);
  manager->StartState();
  EXPECT_TRUE(steps[0]->started);
  EXPECT_FALSE(steps[1]->started);
  EXPECT_TRUE(steps[2]->started);

  steps[2]->Done();
  steps[1]->Done();  // already done before the resume: not listened to
  steps[0]->Done();
  // Indices appear in the order of completion, not sorted, and the group event follows the event
  // of its last step.
  EXPECT_EQ(events, (std::vector<std::string>{"step 12", "step 120", "group 120"}));
  EXPECT_EQ(data.tutorialIndices, (std::vector<int32_t>{1, 2, 0}));
}

TEST_F(TutorialManagerTest, AGroupAlreadyDoneStartsAndRaisesNothing) {
  auto steps = Group(0, 2);
  TutorialStateData data{0, {0, 1}};
  manager->Init(data, config);
  manager->StartState();
  for (Step* step : steps) {
    EXPECT_FALSE(step->started);
    step->Done();
  }
  EXPECT_TRUE(events.empty());
}

TEST_F(TutorialManagerTest, UnknownAndDuplicateGroupIndicesFail) {
  Group(0, 1);
  // No group has index 5, so Init has to throw rather than start something else.
  TutorialStateData unknown{5, {}};
  EXPECT_THROW(manager->Init(unknown, config), std::out_of_range);

  Manager& other = world.CreateGameObject("Other").AddComponent<Manager>();
  other.tutorialGroups = {{"a", 1, {}}, {"b", 1, {}}};
  EXPECT_THROW(other.InitStates(), std::invalid_argument);
}

TEST_F(TutorialManagerTest, ProgressRecordsCountGroupsThrough) {
  // Two groups done would mean index 2; with three groups in all, the tutorial is complete once
  // groupIndex reaches 3.
  TutorialStateData data{2, {0, 1}};
  EXPECT_FALSE(data.IsComplited(3));
  TutorialStateData next = data.GetNext();
  EXPECT_EQ(next.groupIndex, 3);
  EXPECT_TRUE(next.tutorialIndices.empty());
  EXPECT_TRUE(next.IsComplited(3));
}

TEST_F(TutorialManagerTest, TheHandIsMadeOnceUnderTheBack) {
  engine::ComponentRegistry::Instance().Add<Hand>("TutorialManagerTestHand");
  engine::GameObject& handTemplate = world.CreateTemplate("Hand");
  manager->tutorialsHand = &handTemplate.AddComponent<Hand>();
  // This null must not be remembered, as the same manager has to make the hand once it has a back.
  EXPECT_EQ(manager->GetHand(), nullptr) << "no back, no hand";

  engine::GameObject& back = world.CreateGameObject("Back");
  back.GetTransform().SetPosition({1, 2, 3});
  manager->back = &back.GetTransform();
  ITutorialsHand* hand = manager->GetHand();
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->GetTransform().GetParent(), &back.GetTransform());
  EXPECT_EQ(hand->GetTransform().GetPosition(), engine::Vector3(1, 2, 3));
  // A second call returns the same object, not another clone.
  EXPECT_EQ(manager->GetHand(), hand);
}

}  // namespace
