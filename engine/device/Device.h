#pragma once
#include <memory>
#include <string>

#include "engine/core/WorldSystem.h"
#include "engine/device/DeviceServices.h"

namespace engine {

// The device services of the running game, reached from components through the world.
class Device final : public WorldSystem {
 public:
  // Without services the device only records requests.
  explicit Device(std::unique_ptr<DeviceServices> services = nullptr);

  DeviceServices& GetServices() const { return *services_; }

  void Vibrate(int64_t milliseconds);  // nothing for 0 or less
  bool OpenUrl(const std::string& address) { return services_->OpenUrl(address); }
  std::string GetAppVersion() const { return services_->GetAppVersion(); }
  bool IsNetworkReachable() const { return services_->IsNetworkReachable(); }

 private:
  std::unique_ptr<DeviceServices> services_;
};

}  // namespace engine
