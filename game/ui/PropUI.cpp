/*
 * Fills one upgrade button from a props record and reports clicks on it. Setup stores the callback
 * and the sprites and runs UpdateData, which can then be called alone whenever the numbers change.
 */
#include "game/ui/PropUI.h"

#include <cstdint>

#include "engine/data/FieldVisitor.h"
#include "game/ui/ExtensionsUI.h"

namespace VelkGames::UI {

void PropUI::Fields(engine::FieldVisitor& v) {
  v("infoText", infoText);
  v("priceText", priceText);
  v("iconImage", iconImage);
  v("backImage", backImage);
  v("progressImage", progressImage);
  v("button", button);
}

void PropUI::Awake() {
  if (!button) return;
  button->onClick.Subscribe<&PropUI::Click>(this);
}

void PropUI::Click() {
  // The callback gets this button's own copy by reference, so a change made through it does not
  // reach the record passed to UpdateData.
  if (onClicked) onClicked(hookCurrentProps);
  OnClicked.Raise();
}

void PropUI::Setup(const HookCurrentPropsData& props, ClickCallback callback) {
  onClicked = std::move(callback);
  UpdateData(props);
  if (iconImage) iconImage->SetSprite(props.icon);
  if (backImage) backImage->SetSprite(props.back);
}

void PropUI::UpdateData(const HookCurrentPropsData& props) {
  hookCurrentProps = props;
  if (infoText) infoText->SetText(props.name);
  if (priceText) {
    priceText->SetText(props.IsLast ? std::string("Max")
                                    : ExtensionsUI::ToStringKM(static_cast<int32_t>(props.cost)) + " $");
  }
  // The fill is a fraction: a value of 3 with a maximum of 12 fills a quarter.
  if (progressImage) progressImage->SetFillAmount(props.value / props.maxValue);
}

}  // namespace VelkGames::UI
