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
  engine::Ref<PropUI> propUIPrefab;
  engine::Ref<engine::Transform> content;

  void Fields(engine::FieldVisitor& v) override;

  void Setup(HookData& hookData, PropUI::ClickCallback onClicked);
  void UpdateData(HookData& hookData);
  // Empty until the first Setup or UpdateData.
  const std::vector<engine::Ref<PropUI>>& GetPropUIs() const { return propUIs; }

 private:
  template <class Apply>
  void ForEachButton(HookData& hookData, Apply apply);

  std::vector<engine::Ref<PropUI>> propUIs;
  bool created = false;
};

}  // namespace VelkGames::UI
