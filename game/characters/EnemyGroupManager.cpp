/*
 * Turns a level marker into enemies, or into a preview of where they would stand. CreateList
 * clears the marker's children, then has CreateEnemy make one enemy at the marker or one for each
 * cell of EnemyGroupLayout. UpdateList uses the same positions for coloured spheres, so preview
 * and level agree as long as both read the same scale, radius and distance.
 */
#include "game/characters/EnemyGroupManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "game/characters/EnemyGroupLayout.h"
#include "game/characters/EnemyManager.h"
#include "game/characters/EnemySkinManager.h"
#include "game/presentation/GizmosSphere.h"

namespace {

constexpr engine::Color kPreviewColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

// For example, prefix "Enemy " with column 2 and row 3 gives "Enemy 2_3".
std::string CellName(const char* prefix, int column, int row) {
  return prefix + std::to_string(column) + "_" + std::to_string(row);
}

}  // namespace

void EnemyGroupManager::Fields(engine::FieldVisitor& v) {
  v("isSingel", isSingel);
  v("enemyRadius", enemyRadius);
  v("distance", distance);
  v("enemySkinsPrefabs", enemySkinsPrefabs);
}

std::vector<engine::Ref<EnemyManager>> EnemyGroupManager::CreateList(engine::Transform& content,
                                                                   const EnemyManager& enemyManagerPrefab) {
  std::vector<engine::Ref<EnemyManager>> list;
  engine::World& world = GetWorld();
  // Clears whatever hangs under the marker, such as the preview from UpdateList, even when no
  // enemies follow.
  for (engine::Transform* child : GetTransform().GetChildren()) world.Destroy(child->GetGameObject());
  // CreateEnemy draws an index into this list, so an empty one has to stop here.
  if (enemySkinsPrefabs.empty()) {
    engine::Log::Error("enemy group '", GetGameObject().GetName(), "' has no skin templates; it makes no enemies");
    return list;
  }
  const engine::Vector3 origin = GetTransform().GetPosition();
  if (isSingel) {
    if (EnemyManager* enemy = CreateEnemy(content, enemyManagerPrefab, origin, 0, 0)) list.emplace_back(enemy);
    return list;
  }
  for (const EnemyGroupCell& cell : EnemyGroupLayout(GetTransform().GetLossyScale(), enemyRadius, distance)) {
    // An enemy that could not be made is left out, so the list can be shorter than the layout.
    if (EnemyManager* enemy = CreateEnemy(content, enemyManagerPrefab, origin + cell.offset, cell.column, cell.row)) {
      list.emplace_back(enemy);
    }
  }
  return list;
}

int64_t EnemyGroupManager::EnemyCount() const {
  // A grid above kMaxEnemiesPerLevel is still counted in full here, although its layout comes back
  // empty, so a caller can tell that a marker asks for too many.
  return isSingel ? 1 : EnemyGroupCellCount(GetTransform().GetLossyScale(), enemyRadius, distance);
}

EnemyManager* EnemyGroupManager::CreateEnemy(engine::Transform& content, const EnemyManager& prefab,
                                             const engine::Vector3& position, int column, int row) {
  engine::World& world = GetWorld();
  const int pick = world.GetRandom().Range(0, static_cast<int>(enemySkinsPrefabs.size()));
  const EnemySkinManager* skinTemplate = enemySkinsPrefabs[static_cast<size_t>(pick)].Get();
  // An empty template slot still gives an enemy, just one without a skin.
  EnemySkinManager* skin = skinTemplate ? engine::Instantiate(world, *skinTemplate, &content) : nullptr;
  engine::GameObject* made = engine::Instantiate(world, prefab.GetGameObject(), position, engine::Identity(), &content);
  EnemyManager* enemy = made ? made->GetComponent<EnemyManager>() : nullptr;
  // The skin is made before the body, so a failed body must take the skin with it or it would stay
  // behind under `content`.
  if (!enemy) {
    engine::Log::Error("enemy group '", GetGameObject().GetName(), "': the enemy template could not be made");
    if (made) world.DestroyImmediate(*made);
    if (skin) world.DestroyImmediate(skin->GetGameObject());
    return nullptr;
  }
  made->SetName(CellName("Enemy ", column, row));
  // Setup moves the skin from `content` into the enemy's own container.
  if (skin) enemy->Setup(*skin);
  return enemy;
}

void EnemyGroupManager::UpdateList() {
  engine::World& world = GetWorld();
  engine::Transform& marker = GetTransform();
  // The first child is taken to be the earlier preview and goes at once, before its replacement is
  // added.
  if (marker.GetChildCount() > 0) world.DestroyImmediate(marker.GetChild(0)->GetGameObject());
  engine::GameObject& preview = world.CreateGameObject("Content", &marker);
  preview.GetTransform().SetLocalPosition(engine::Vector3(0.0f));
  preview.GetTransform().SetLocalRotation(engine::Identity());
  auto place = [&](const engine::Vector3& position, int column, int row) {
    engine::GameObject& sphere = world.CreateGameObject(CellName("Enemy_", column, row));
    sphere.AddComponent<VelkGames::GizmosSphere>().SetColor(kPreviewColor);
    // Position and scale are set while the sphere has no parent, and attaching then keeps the
    // world transform. Under a marker scaled by 4, a radius of 0.5 stays 0.5 instead of growing to
    // 2.
    sphere.GetTransform().SetPosition(position);
    sphere.GetTransform().SetLocalScale(engine::Vector3(enemyRadius));
    sphere.GetTransform().SetParent(&preview.GetTransform(), true);
  };
  const engine::Vector3 origin = marker.GetPosition();
  if (isSingel) {
    place(origin, 0, 0);
    return;
  }
  for (const EnemyGroupCell& cell : EnemyGroupLayout(marker.GetLossyScale(), enemyRadius, distance)) {
    place(origin + cell.offset, cell.column, cell.row);
  }
}
