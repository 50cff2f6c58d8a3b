#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/DesktopDevice.h"
#include "engine/device/Device.h"
#include "engine/device/RecordingDevice.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An opener program that writes its argument count and arguments, one a line, to a file.
class FakeOpener {
 public:
  FakeOpener() {
    program_ = Dir() / "opener";
    std::ofstream(program_) << "#!/bin/sh\n{ echo \"$#\"; printf '%s\\n' \"$@\"; } > '" << ArgumentsFile().string()
                            << "'\n";
    fs::permissions(program_, fs::perms::owner_all);
  }
  fs::path Program() const { return program_; }
  fs::path Dir() const { return dir_.Path(); }
  fs::path ArgumentsFile() const { return Dir() / "arguments"; }
  std::string Arguments() const {
    std::ifstream file(ArgumentsFile());
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

 private:
  testing::TempFolder dir_;
  fs::path program_;
};

TEST(DesktopDevice, PassesTheAddressAsOneUninterpretedArgument) {
  FakeOpener opener;
  DesktopDevice device(opener.Program().string());
  fs::path witness = opener.Dir() / "witness";
  std::string address = "https://example.com/?a=$(touch${IFS}" + witness.string() + ")&b=`id`;c|d'\"";
  ASSERT_TRUE(device.OpenUrl(address));
  device.WaitForOpeners();
  EXPECT_EQ(opener.Arguments(), "1\n" + address + "\n");
  EXPECT_FALSE(fs::exists(witness));
}

TEST(DesktopDevice, RefusedAddressNeverStartsTheOpener) {
  FakeOpener opener;
  DesktopDevice device(opener.Program().string());
  LogCapture log;
  EXPECT_FALSE(device.OpenUrl("file:///etc/passwd"));
  device.WaitForOpeners();
  EXPECT_FALSE(fs::exists(opener.ArgumentsFile()));
  EXPECT_TRUE(log.Contains("refused to open address 'file:///etc/passwd'"));
}

TEST(DesktopDevice, MissingOpenerIsReportedAsFailure) {
  DesktopDevice device("/nonexistent/opener");
  LogCapture log;
  EXPECT_FALSE(device.OpenUrl("https://example.com/"));
  EXPECT_TRUE(log.Contains("could not start '/nonexistent/opener'"));
}

TEST(Device, ReachedThroughTheWorldAndRecordsRequests) {
  World world;
  auto recording = std::make_unique<RecordingDevice>();
  RecordingDevice& services = *recording;
  world.AddSystem(std::make_unique<Device>(std::move(recording)));
  Device& device = *world.GetSystem<Device>();

  device.Vibrate(40);
  device.Vibrate(0);
  device.Vibrate(-5);
  device.Vibrate(15);
  EXPECT_EQ(services.GetVibrations(), (std::vector<int64_t>{40, 15}));

  LogCapture log;
  EXPECT_TRUE(device.OpenUrl("https://example.com/privacy"));
  EXPECT_FALSE(device.OpenUrl("javascript:alert(1)"));
  ASSERT_EQ(services.GetOpenRequests().size(), 2u);
  EXPECT_TRUE(services.GetOpenRequests()[0].accepted);
  EXPECT_FALSE(services.GetOpenRequests()[1].accepted);
  EXPECT_TRUE(log.Contains("javascript:alert(1)"));

  EXPECT_EQ(device.GetAppVersion(), RIVO_VERSION);
  services.SetNetworkReachable(false);
  EXPECT_FALSE(device.IsNetworkReachable());
}

}  // namespace
}  // namespace engine
