#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class EnemyManager;
class EnemySkinManager;

// A level's placeholder for one enemy or a block of enemies sized by the marker's world scale.
class EnemyGroupManager : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;

  // Makes this marker's enemies under `content` from the one enemy template, each with a skin
  // drawn at random. Blocks ignore the marker's rotation.
  std::vector<engine::Ref<EnemyManager>> CreateList(engine::Transform& content, const EnemyManager& enemyManagerPrefab);
  // Authoring aid: rebuilds a preview of the layout under the marker.
  void UpdateList();
  // How many enemies CreateList would make (with skins to draw from).
  int64_t EnemyCount() const;

  bool isSingel = false;
  float enemyRadius = 0.5f;
  float distance = 0.25f;  // gap between neighbours
  std::vector<engine::Ref<EnemySkinManager>> enemySkinsPrefabs;

 private:
  EnemyManager* CreateEnemy(engine::Transform& content, const EnemyManager& prefab, const engine::Vector3& position,
                            int column, int row);
};
