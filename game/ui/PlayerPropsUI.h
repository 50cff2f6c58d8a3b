#pragma once
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/characters/HookData.h"
#include "game/ui/PropUI.h"

namespace VelkGames::UI {

// The upgrade panel: one PropUI per stat, made on the first call and refreshed in place.
class PlayerPropsUI : public engine::Behaviour {
 public:
  static constexpr float kSpacing = 30.0f;  // canvas units between buttons of the row

  engine::Ref<PropUI> propUIPrefab;
  engine::Ref<engine::Transform> content;

  void Fields(engine::FieldVisitor& v) override;

  void Setup(HookData& hookData, PropUI::ClickCallback onClicked);
  void UpdateData(HookData& hookData);
  // Empty until the first Setup or UpdateData.
  const std::vector<engine::Ref<PropUI>>& GetPropUIs() const { return propUIs; }

 private:
  // The buttons stand in one row centred on the template's position.
  static void PlaceInRow(PropUI& button, size_t index, size_t count);
  template <class Apply>
  void ForEachButton(HookData& hookData, Apply apply);

  std::vector<engine::Ref<PropUI>> propUIs;
  bool created = false;
};

}  // namespace VelkGames::UI
