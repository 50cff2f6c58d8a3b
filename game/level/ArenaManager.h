#pragma once
#include "game/level/IArenaManager.h"

class PlayerManager;

namespace VelkGames::Runner {

// The level's play field with its pivots, start marker and finish.
class ArenaManager : public IArenaManager<PlayerManager> {
 public:
  void Fields(engine::FieldVisitor& v) override;

  engine::Vector3 GetRoadSize() const override;
  engine::Transform* GetCameraStartPivor() const override { return cameraStartPivot.Get(); }
  engine::Transform* GetCameraEndPivot() const override { return cameraEndPivot.Get(); }
  engine::Transform* GetPlayerStartPivor() const override { return startPivot.Get(); }
  engine::Transform* GetPlayerEndPivot() const override { return endPivot.Get(); }
  void SetPlayer(PlayerManager& player) override;
  void ActivateFinish() override;
  // Shows the start marker when the run starts.
  void StartLevel();

  engine::Ref<engine::Transform> startPivot;
  engine::Ref<engine::Transform> endPivot;
  engine::Ref<engine::Transform> road;
  engine::Ref<engine::Transform> cameraStartPivot;
  engine::Ref<engine::Transform> cameraEndPivot;
  engine::Ref<engine::Transform> startText;

 protected:
  void Start() override;
};

}  // namespace VelkGames::Runner
