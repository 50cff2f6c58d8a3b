/*
 * Keeps a row of upgrade buttons in step with the entries of a HookData record. Setup and
 * UpdateData both go through ForEachButton, which creates the row on its first run and afterwards
 * only visits the buttons by index. Only Setup passes on a click callback, so buttons first made
 * by UpdateData have none until Setup runs.
 */
#include "game/ui/PlayerPropsUI.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/Instantiate.h"
#include "engine/ui/RectTransform.h"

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
    for (size_t i = 0; i < entries.size(); ++i) {
      PropUI* button = propUIPrefab ? engine::Instantiate(GetWorld(), *propUIPrefab, content.Get()) : nullptr;
      if (button) {
        PlaceInRow(*button, i, entries.size());
        apply(*button, entries[i]);
      }
      // A null is stored too, so that propUIs[i] keeps matching entries[i].
      propUIs.emplace_back(button);
    }
    return;
  }
  // The row does not grow after creation: entries beyond the first count are passed over.
  for (size_t i = 0; i < entries.size() && i < propUIs.size(); ++i) {
    if (propUIs[i]) apply(*propUIs[i], entries[i]);
  }
}

void PlayerPropsUI::PlaceInRow(PropUI& button, size_t index, size_t count) {
  auto* rect = button.GetGameObject().GetComponent<engine::RectTransform>();
  if (!rect) return;
  float step = rect->GetSizeDelta().x + kSpacing;
  // With three buttons 100 wide the step is 130, giving offsets of -130, 0 and 130; with two they
  // are -65 and 65.
  float offset = (static_cast<float>(index) - static_cast<float>(count - 1) * 0.5f) * step;
  rect->SetAnchoredPosition(rect->GetAnchoredPosition() + engine::Vector2(offset, 0.0f));
}

void PlayerPropsUI::Setup(HookData& hookData, PropUI::ClickCallback onClicked) {
  ForEachButton(hookData, [&](PropUI& button, HookCurrentPropsData& entry) { button.Setup(entry, onClicked); });
}

void PlayerPropsUI::UpdateData(HookData& hookData) {
  ForEachButton(hookData, [](PropUI& button, HookCurrentPropsData& entry) { button.UpdateData(entry); });
}

}  // namespace VelkGames::UI
