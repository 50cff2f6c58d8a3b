#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace VelkGames::UI {

// The lose screen: two buttons that both start the level again.
class LoseUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> continueButton;
  engine::Ref<engine::Button> thanksButton;

  engine::Event<> OnContinueClicked;

  void Fields(engine::FieldVisitor& v) override;

  void Open() { GetGameObject().SetActive(true); }
  void Close() { GetGameObject().SetActive(false); }

 protected:
  void Awake() override;

 private:
  void ContinueClicked();
};

}  // namespace VelkGames::UI
