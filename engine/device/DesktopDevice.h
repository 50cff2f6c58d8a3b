#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/device/DeviceServices.h"

namespace engine {

// The device services of a desktop: addresses open in the user's browser through an opener
// program (xdg-open), started directly with the address as its one argument, never through a
// shell. A desktop has no vibration motor, so vibration requests do nothing.
class DesktopDevice final : public DeviceServices {
 public:
  explicit DesktopDevice(std::string opener = "xdg-open") : opener_(std::move(opener)) {}
  ~DesktopDevice() override;
  DesktopDevice(const DesktopDevice&) = delete;
  DesktopDevice& operator=(const DesktopDevice&) = delete;

  void Vibrate(int64_t milliseconds) override;
  // True when the opener was started; it finishes on its own.
  bool OpenUrl(const std::string& address) override;
  std::string GetAppVersion() const override;
  // True when some network interface other than loopback is up and has an address.
  bool IsNetworkReachable() const override;

  // Waits for every opener started so far to finish.
  void WaitForOpeners();

 private:
  void ReapFinishedOpeners();

  std::string opener_;
  std::vector<pid_t> openers_;  // started and not yet reaped
};

}  // namespace engine
