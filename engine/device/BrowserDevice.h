#pragma once
#include <string>

#include "engine/device/DeviceServices.h"

namespace engine {

// The device services of a browser page: addresses open in a new tab of the same browser,
// vibration goes to the phone's motor where the browser offers one, and reachability is the
// browser's own idea of being online.
class BrowserDevice final : public DeviceServices {
 public:
  void Vibrate(int64_t milliseconds) override;
  // False when the address is refused or the browser blocked the new tab.
  bool OpenUrl(const std::string& address) override;
  std::string GetAppVersion() const override;
  bool IsNetworkReachable() const override;
};

}  // namespace engine
