#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/HookCurrentPropsData.h"

namespace VelkGames::UI {

// One upgrade button: the stat's name, the price of its next step and how far it has come.
class PropUI : public engine::Behaviour {
 public:
  using ClickCallback = std::function<void(HookCurrentPropsData&)>;

  engine::Ref<engine::Text> infoText;
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::Image> backImage;
  engine::Ref<engine::Image> progressImage;
  engine::Ref<engine::Button> button;

  engine::Event<> OnClicked;

  void Fields(engine::FieldVisitor& v) override;

  void Setup(const HookCurrentPropsData& props, ClickCallback callback);
  void UpdateData(const HookCurrentPropsData& props);
  const HookCurrentPropsData& GetHookCurrentProps() const { return hookCurrentProps; }

 protected:
  void Awake() override;

 private:
  void Click();

  ClickCallback onClicked;
  HookCurrentPropsData hookCurrentProps;  // a copy: the record's arrays may be rebuilt
};

}  // namespace VelkGames::UI
