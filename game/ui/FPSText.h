#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// Shows the frame rate of one frame a second.
class FPSText : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> fpsText;

  void Fields(engine::FieldVisitor& v) override;

 protected:
  void Start() override;

 private:
  engine::Routine Refresh();
};
