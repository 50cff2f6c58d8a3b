#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/input/Screen.h"

namespace rivo {

struct Options {
  static constexpr uint32_t kDefaultLevels = 1;
  static constexpr float kDefaultMaxGameSeconds = 600.0f;
  static constexpr float kDefaultSkill = 1.0f;

  bool headless = false;
  std::optional<uint64_t> frames;  // stop after this many frames; none: play until closed
  std::optional<uint64_t> seed;    // none: a fresh seed, logged so the run can be repeated
  std::optional<std::string> dataDir;  // none: the user's data folder
  std::string scriptFile;          // pointer script for the scripted pointer
  std::string screenshotFile;      // PNG of the last frame, window build only
  std::string scene = "Game";      // the scene played: Scenes/<scene>.json
  int screenWidth = engine::Screen::kDefaultWidth;  // pixels
  int screenHeight = engine::Screen::kDefaultHeight;
  bool autoplay = false;           // the built-in player plays through the pointer
  std::optional<uint32_t> levels;  // level attempts the built-in player makes; none: 1
  std::optional<float> maxGameSeconds;  // game seconds before an attempt counts as stuck; none: 600
  std::optional<float> skill;      // of the built-in player, 0 to 1; none: 1, the best
  std::optional<std::string> reportFile;  // one JSON line per attempt; "-" and none: standard output
  std::string dumpUiFile;          // at exit: the active UI elements as JSON
  std::string dumpStoreFile;       // at exit: every key of the key-value store with its value
  std::string dumpUiAttemptsDir;   // with autoplay: the UI of each attempt as its play begins
  bool gizmos = false;             // window build: draw the debug shapes of the scene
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
  static std::vector<std::string> UsageLines();  // one line per option, as Usage() shows them
};

}  // namespace rivo
