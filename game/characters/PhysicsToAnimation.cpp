/*
 * Passes each recorder setting to the field visitor under the string key that data files must use
 * for it.
 */
#include "game/characters/PhysicsToAnimation.h"

#include "engine/data/FieldVisitor.h"
#include "engine/physics/Rigidbody.h"

namespace VelkGames::Animation {

void PhysicsToAnimation::Fields(engine::FieldVisitor& v) {
  v("index", index);
  v("recordTime", recordTime);
  v("deltaTime", deltaTime);
  v("impulse", impulse);
  v("mainBody", mainBody);
}

}  // namespace VelkGames::Animation
