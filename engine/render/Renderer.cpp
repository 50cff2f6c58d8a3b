/*
 * Hands a waking renderer to the world's Visibility system, if there is one.
 */
#include "engine/render/Renderer.h"

#include "engine/core/World.h"
#include "engine/render/Visibility.h"

namespace engine {

void Renderer::Awake() {
  if (auto* visibility = GetWorld().GetSystem<Visibility>()) visibility->Track(*this);
}

}  // namespace engine
