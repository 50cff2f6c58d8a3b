#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace rivo {

struct Options {
  bool headless = false;
  std::optional<uint64_t> frames;  // stop after this many frames; none: play until closed
  std::optional<uint64_t> seed;    // none: a fresh seed, logged so the run can be repeated
  std::optional<std::string> dataDir;  // none: the user's data folder
  std::string scriptFile;          // pointer script for the scripted pointer
  int screenWidth = 1080;          // pixels
  int screenHeight = 1920;
  bool help = false;
  std::filesystem::path assetsRoot = RIVO_ASSETS_DIR;  // not an option: tests point it elsewhere
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the command line was good
  bool IsValid() const { return error.empty(); }
};

// The command line of rivo: "--name value" or "--name=value".
class OptionParser {
 public:
  static ParsedOptions Parse(std::span<const std::string> arguments);  // without the program name
  static std::string Usage();
};

}  // namespace rivo
