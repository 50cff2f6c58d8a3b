/*
 * A running cooldown routine turns further requests into no-ops, and it starts even when the world
 * has no device to vibrate.
 */
#include "game/level/VibratorManager.h"

#include "engine/core/World.h"
#include "engine/device/Device.h"

void VibratorManager::Vibrate(int64_t milliseconds) {
  if (_cooldown.IsRunning()) return;
  _cooldown = StartRoutine(Cooldown());
  if (auto* device = GetWorld().GetSystem<engine::Device>()) device->Vibrate(milliseconds);
}

engine::Routine VibratorManager::Cooldown() {
  co_await engine::WaitSeconds{_cooldownTime};
  _cooldown = {};
}
