#include "game/ui/PlayerPropsUI.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/Instantiate.h"

namespace VelkGames::UI {

void PlayerPropsUI::Fields(engine::FieldVisitor& v) {
  v("propUIPrefab", propUIPrefab);
  v("content", content);
}

template <class Apply>
void PlayerPropsUI::ForEachButton(HookData& hookData, Apply apply) {
  auto& entries = hookData.nextPropsData;
  if (!created) {
    created = true;
    for (auto& entry : entries) {
      PropUI* button = propUIPrefab ? engine::Instantiate(GetWorld(), *propUIPrefab, content.Get()) : nullptr;
      if (button) apply(*button, entry);
      propUIs.emplace_back(button);
    }
    return;
  }
  for (size_t i = 0; i < entries.size() && i < propUIs.size(); ++i) {
    if (propUIs[i]) apply(*propUIs[i], entries[i]);
  }
}

void PlayerPropsUI::Setup(HookData& hookData, PropUI::ClickCallback onClicked) {
  ForEachButton(hookData, [&](PropUI& button, HookCurrentPropsData& entry) { button.Setup(entry, onClicked); });
}

void PlayerPropsUI::UpdateData(HookData& hookData) {
  ForEachButton(hookData, [](PropUI& button, HookCurrentPropsData& entry) { button.UpdateData(entry); });
}

}  // namespace VelkGames::UI
