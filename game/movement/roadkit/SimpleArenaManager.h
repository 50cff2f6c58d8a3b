#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/level/IArenaManager.h"

class PlayerManager;

namespace VelkGames::Runner {

// The road kit's arena: pivots and a play-field object, without a finish to open.
class SimpleArenaManager : public IArenaManager<PlayerManager> {
 public:
  void Fields(engine::FieldVisitor& v) override;

  // The world-space scale of the road object: its x is the road's width.
  engine::Vector3 GetRoadSize() const override;
  engine::Transform* GetCameraStartPivor() const override { return cameraStartPivot.Get(); }
  engine::Transform* GetCameraEndPivot() const override { return cameraEndPivot.Get(); }
  engine::Transform* GetPlayerStartPivor() const override { return startPivot.Get(); }
  engine::Transform* GetPlayerEndPivot() const override { return endPivot.Get(); }
  void SetPlayer(PlayerManager& player) override;
  // Not supported: throws NotImplemented.
  void ActivateFinish() override;

  engine::Ref<engine::Transform> startPivot;
  engine::Ref<engine::Transform> endPivot;
  engine::Ref<engine::Transform> road;
  engine::Ref<engine::Transform> cameraStartPivot;
  engine::Ref<engine::Transform> cameraEndPivot;
};

}  // namespace VelkGames::Runner
