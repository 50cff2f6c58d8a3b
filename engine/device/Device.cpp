/*
 * Substitutes a RecordingDevice when given no services, so services_ is never null and calls can
 * forward unchecked.
 */
#include "engine/device/Device.h"

#include "engine/device/RecordingDevice.h"

namespace engine {

Device::Device(std::unique_ptr<DeviceServices> services)
    : services_(services ? std::move(services) : std::make_unique<RecordingDevice>()) {}

void Device::Vibrate(int64_t milliseconds) {
  if (milliseconds > 0) services_->Vibrate(milliseconds);
}

}  // namespace engine
