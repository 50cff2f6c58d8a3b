#pragma once
#include <memory>

#include "engine/device/DeviceServices.h"

namespace engine {

// The device services of the platform the program is built for: a desktop's (DesktopDevice)
// or a browser page's (BrowserDevice).
std::unique_ptr<DeviceServices> MakeSystemDevice();

}  // namespace engine
