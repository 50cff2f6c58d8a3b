/*
 * Applies the same address check as the desktop device, but stores each request with its verdict,
 * refused ones included, and opens nothing.
 */
#include "engine/device/RecordingDevice.h"

#include "engine/core/Log.h"
#include "engine/device/WebAddress.h"

namespace engine {

bool RecordingDevice::OpenUrl(const std::string& address) {
  WebAddressCheck check = CheckWebAddress(address);
  if (!check.accepted) Log::Warning("refused to open address '", PrintableAddress(address), "': ", check.problem);
  openRequests_.push_back({address, check.accepted});
  return check.accepted;
}

}  // namespace engine
