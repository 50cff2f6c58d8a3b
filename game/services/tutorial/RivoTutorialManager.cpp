/*
 * Runs the tutorial from the saved progress record. Start loads the record, hides the hand if
 * every group is passed, and otherwise prepares the steps and listens for the end of the group.
 * Update holds the first StartState back until the game screen is active and the clock runs, and
 * GroupDone saves the advanced record.
 */
#include "game/services/tutorial/RivoTutorialManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

void RivoTutorialManager::Fields(engine::FieldVisitor& v) {
  ITutorialManager::Fields(v);
  v("container", container);
  v("gameScreen", gameScreen);
}

void RivoTutorialManager::Start() {
  RivoDataManager* data = container ? container->GetDataManager() : nullptr;
  if (!data || !container->GetConfig()) {
    engine::Log::Warning("RivoTutorialManager: no managers container with a data manager and configuration; no tutorial");
    return;
  }
  record = data->GetTutorialStateData();
  if (record.IsComplited(GetGroupsCount())) return Hide();
  try {
    Init(record, *container->GetConfig());
  } catch (const std::exception& error) {
    // A failed Init costs only the tutorial: running stays false, so Update does nothing.
    engine::Log::Error("RivoTutorialManager: ", error.what(), "; no tutorial");
    return Hide();
  }
  for (auto& state : tutorialGroup->tutorialStates) {
    if (state) state->Init(*container->GetConfig(), *container);
  }
  OnGroupComplited.Subscribe<&RivoTutorialManager::GroupDone>(this);
  // Set last, so that Update cannot start a step before the steps are initialised and GroupDone is
  // subscribed.
  running = true;
}

void RivoTutorialManager::Update() {
  if (!running || !gameScreen) return;
  const bool playing = gameScreen->IsActiveInHierarchy() && GetTime().timeScale > 0.0f;
  if (!started) {
    if (!playing) return;
    started = true;
    StartState();
  }
  // Kept off the settings panel (the clock stops there) and the win and lose screens.
  if (hand) hand->GetGameObject().SetActive(playing);
}

void RivoTutorialManager::Hide() {
  running = false;
  if (hand) hand->GetGameObject().SetActive(false);
}

void RivoTutorialManager::GroupDone(const VelkGames::Tutorial::TutorialStateData& finished) {
  // With one group, index 0 becomes 1, and a later Start that loads this record finds 1 >= 1 and
  // hides.
  record = finished.GetNext();
  container->GetDataManager()->SaveTutorialStateData(record);
  Hide();
}
