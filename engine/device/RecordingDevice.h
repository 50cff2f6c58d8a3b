#pragma once
#include <string>
#include <vector>

#include "engine/device/DeviceServices.h"

namespace engine {

// Device services that only remember what was asked: headless runs and tests. Addresses are
// judged as a real device judges them.
class RecordingDevice final : public DeviceServices {
 public:
  struct OpenRequest {
    std::string address;
    bool accepted = false;
  };

  void Vibrate(int64_t milliseconds) override { vibrations_.push_back(milliseconds); }
  bool OpenUrl(const std::string& address) override;
  std::string GetAppVersion() const override { return appVersion_; }
  bool IsNetworkReachable() const override { return networkReachable_; }

  void SetAppVersion(std::string version) { appVersion_ = std::move(version); }
  void SetNetworkReachable(bool reachable) { networkReachable_ = reachable; }

  const std::vector<int64_t>& GetVibrations() const { return vibrations_; }  // milliseconds, in order
  const std::vector<OpenRequest>& GetOpenRequests() const { return openRequests_; }

 private:
  std::vector<int64_t> vibrations_;
  std::vector<OpenRequest> openRequests_;
  std::string appVersion_ = RIVO_VERSION;
  bool networkReachable_ = true;
};

}  // namespace engine
