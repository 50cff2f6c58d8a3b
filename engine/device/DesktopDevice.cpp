/*
 * Starts an opener program as a child process for each accepted address and reads the network
 * state from the interface list. OpenUrl checks the address, spawns without waiting and keeps the
 * process id in openers_. A later OpenUrl, WaitForOpeners or the destructor then reaps the child.
 */
#include "engine/device/DesktopDevice.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/device/SystemDevice.h"
#include "engine/device/WebAddress.h"

extern char** environ;

namespace engine {

DesktopDevice::~DesktopDevice() { ReapFinishedOpeners(); }

void DesktopDevice::Vibrate(int64_t) {}

bool DesktopDevice::OpenUrl(const std::string& address) {
  // Finished children stay zombies until waited for, so each call first clears those that ended
  // since the last one.
  ReapFinishedOpeners();
  WebAddressCheck check = CheckWebAddress(address);
  if (!check.accepted) {
    Log::Warning("refused to open address '", PrintableAddress(address), "': ", check.problem);
    return false;
  }
  std::string program = opener_;
  std::string argument = address;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // Returns the error number itself and leaves errno out of it, which is why error goes to
  // strerror.
  int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    Log::Error("could not start '", opener_, "' to open an address: ", std::strerror(error));
    return false;
  }
  openers_.push_back(pid);
  return true;
}

std::string DesktopDevice::GetAppVersion() const { return RIVO_VERSION; }

bool DesktopDevice::IsNetworkReachable() const {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool reachable = false;
  for (ifaddrs* entry = list; entry && !reachable; entry = entry->ifa_next) {
    // getifaddrs may list an interface without an address, and reading its family would
    // dereference null.
    if (!entry->ifa_addr) continue;
    int family = entry->ifa_addr->sa_family;
    unsigned flags = entry->ifa_flags;
    reachable = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
                !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return reachable;
}

void DesktopDevice::WaitForOpeners() {
  for (pid_t pid : openers_) {
    // A signal can interrupt the wait, so only EINTR retries; any other failure moves on to the
    // next child.
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  openers_.clear();
}

// Openers still running when the game exits are left to the system to reap.
void DesktopDevice::ReapFinishedOpeners() {
  // waitpid with WNOHANG gives 0 while the child runs, so only running openers stay; finished ones
  // and failed waits are dropped.
  std::erase_if(openers_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

std::unique_ptr<DeviceServices> MakeSystemDevice() { return std::make_unique<DesktopDevice>(); }

}  // namespace engine
