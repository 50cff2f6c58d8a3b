/*
 * Registers the two animation components with the shared registry, each under a string equal to
 * its type name.
 */
#include "engine/anim/AnimationComponents.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {

void RegisterAnimationComponents() {
  ComponentRegistry& registry = ComponentRegistry::Instance();
  registry.Add<Animator>("Animator");
  registry.Add<Animation>("Animation");
}

}  // namespace engine
