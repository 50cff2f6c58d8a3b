/*
 * Lets callers ask for a screen size without checking first that the world has a Screen system.
 */
#include "engine/input/Screen.h"

#include "engine/core/World.h"

namespace engine {

Vector2 Screen::SizeIn(const World& world) {
  const Screen* screen = world.GetSystem<Screen>();
  return screen ? Vector2(screen->GetWidth(), screen->GetHeight()) : Vector2(kDefaultWidth, kDefaultHeight);
}

}  // namespace engine
