#pragma once
#include <cstdint>
#include <string>

namespace engine {

// What the game asks of the device it runs on.
class DeviceServices {
 public:
  virtual ~DeviceServices() = default;
  virtual void Vibrate(int64_t milliseconds) = 0;
  // Opens a web address in the browser. Only http and https addresses with a host are opened;
  // anything else is refused and false returned.
  virtual bool OpenUrl(const std::string& address) = 0;
  virtual std::string GetAppVersion() const = 0;
  virtual bool IsNetworkReachable() const = 0;
};

}  // namespace engine
