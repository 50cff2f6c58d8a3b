#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/level/IArenaManager.h"

class PlayerManager;

namespace VelkGames::Runner {

// An arena given by its pivots and a road object; what its finish does is left to the kind.
class PivotArenaManager : public IArenaManager<PlayerManager> {
 public:
  void Fields(engine::FieldVisitor& v) override;

  // The world-space scale of the road object: its x is the road's width.
  engine::Vector3 GetRoadSize() const override;
  engine::Transform* GetCameraStartPivor() const override { return cameraStartPivot.Get(); }
  engine::Transform* GetCameraEndPivot() const override { return cameraEndPivot.Get(); }
  engine::Transform* GetPlayerStartPivor() const override { return startPivot.Get(); }
  engine::Transform* GetPlayerEndPivot() const override { return endPivot.Get(); }
  // Puts the hero on the start pivot, facing its way.
  void SetPlayer(PlayerManager& player) override;

  engine::Ref<engine::Transform> startPivot;
  engine::Ref<engine::Transform> endPivot;
  engine::Ref<engine::Transform> road;
  engine::Ref<engine::Transform> cameraStartPivot;
  engine::Ref<engine::Transform> cameraEndPivot;
};

}  // namespace VelkGames::Runner
