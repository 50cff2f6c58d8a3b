/*
 * Provides the device services of the web build through small JavaScript functions. Each of them
 * tests for the browser object it needs, so under Node they do nothing or return 0.
 */
#include "engine/device/BrowserDevice.h"

#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/device/SystemDevice.h"
#include "engine/device/WebAddress.h"

// The new tab gets no handle on the game's page. Under Node there is no window to open one in.
EM_JS(int, rivo_open_address, (const char* address), {
  if (typeof window === "undefined") return 0;
  const opened = window.open(UTF8ToString(address), "_blank");
  if (!opened) return 0;
  opened.opener = null;
  return 1;
});

// Takes a double because that is a plain JavaScript number, which a 64-bit integer is not.
// Browsers without vibration ignore the call.
EM_JS(void, rivo_vibrate, (double milliseconds), {
  if (typeof navigator !== "undefined" && navigator.vibrate) navigator.vibrate(milliseconds);
});

// onLine tells that the device has a network connection, not that a given server answers.
EM_JS(int, rivo_is_online, (), { return typeof navigator !== "undefined" && navigator.onLine ? 1 : 0; });

namespace engine {

void BrowserDevice::Vibrate(int64_t milliseconds) { rivo_vibrate(static_cast<double>(milliseconds)); }

bool BrowserDevice::OpenUrl(const std::string& address) {
  WebAddressCheck check = CheckWebAddress(address);
  if (!check.accepted) {
    // A refused address may hold anything, so it is logged through PrintableAddress.
    Log::Warning("refused to open address '", PrintableAddress(address), "': ", check.problem);
    return false;
  }
  // Zero means that no window exists or that window.open gave none, as with a blocked pop-up.
  if (!rivo_open_address(address.c_str())) {
    Log::Warning("the browser did not open a tab for '", address, "'");
    return false;
  }
  return true;
}

std::string BrowserDevice::GetAppVersion() const { return RIVO_VERSION; }

bool BrowserDevice::IsNetworkReachable() const { return rivo_is_online() != 0; }

std::unique_ptr<DeviceServices> MakeSystemDevice() { return std::make_unique<BrowserDevice>(); }

}  // namespace engine
