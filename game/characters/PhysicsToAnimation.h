#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace VelkGames::Animation {

// Settings of the fall recorder kept on a skin; it does nothing at run time.
class PhysicsToAnimation : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;

  int32_t index = 0;
  float recordTime = 2.0f;   // seconds recorded
  float deltaTime = 0.25f;   // seconds between samples
  engine::Vector3 impulse{0.0f};
  engine::Ref<engine::Rigidbody> mainBody;
};

}  // namespace VelkGames::Animation
