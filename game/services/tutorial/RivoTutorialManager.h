#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/RivoManagersContainer.h"
#include "game/services/tutorial/ITutorialManager.h"

// The game's first-launch tutorial: while the in-game screen shows, its steps run (a pointing
// hand shows the drag until the player drags); once every group is done the progress is saved
// and the tutorial never shows again.
class RivoTutorialManager final
    : public VelkGames::Tutorial::ITutorialManager<RivoGameConfig, RivoManagersContainer> {
 public:
  engine::Ref<RivoManagersContainer> container;
  engine::Ref<engine::GameObject> gameScreen;  // the steps start once this is shown

  void Fields(engine::FieldVisitor& v) override;
  void Hide() override;
  bool IsRunning() const { return running; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void GroupDone(const VelkGames::Tutorial::TutorialStateData& finished);

  VelkGames::Tutorial::TutorialStateData record;
  bool running = false;
  bool started = false;
};
