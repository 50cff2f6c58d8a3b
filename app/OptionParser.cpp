#include "app/OptionParser.h"

#include <charconv>
#include <cmath>

#include "engine/core/FloatText.h"

namespace rivo {
namespace {

constexpr int kMaximumScreenSide = 16384;  // pixels

template <class T>
bool ParseWhole(std::string_view text, T& value) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

bool ParseScreen(std::string_view text, int& width, int& height) {
  size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  return ParseWhole(text.substr(0, x), width) && ParseWhole(text.substr(x + 1), height) && width >= 1 &&
         height >= 1 && width <= kMaximumScreenSide && height <= kMaximumScreenSide;
}

bool ParsePositiveNumber(std::string_view text, float& value) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  std::optional<float> parsed = engine::ParseFloat(text);
  if (!parsed || !std::isfinite(*parsed) || *parsed <= 0.0f) return false;
  value = *parsed;
  return true;
}

// Options that only mean something together; empty when the line is consistent.
std::string CheckCombinations(const Options& options) {
  if (!options.autoplay) {
    if (options.levels) return "--levels needs --autoplay";
    if (options.maxGameSeconds) return "--max-game-seconds needs --autoplay";
    if (options.skill) return "--skill needs --autoplay";
    if (options.reportFile) return "--report needs --autoplay";
    if (!options.dumpUiAttemptsDir.empty()) return "--dump-ui-attempts needs --autoplay";
  } else if (!options.scriptFile.empty()) {
    return "--autoplay and --script both drive the pointer: give one of them";
  }
  if (options.autoplay && options.scene != "Game") return "--autoplay plays the scene Game only";
  if (options.headless && !options.screenshotFile.empty()) return "--screenshot needs the window; leave out --headless";
  if (options.headless && options.gizmos) return "--gizmos draws in the window; leave out --headless";
  return {};
}

}  // namespace

ParsedOptions OptionParser::Parse(std::span<const std::string> arguments) {
  ParsedOptions parsed;
  Options& options = parsed.options;
  for (size_t i = 0; i < arguments.size() && parsed.IsValid(); ++i) {
    std::string name = arguments[i];
    std::optional<std::string> inlineValue;
    if (size_t equals = name.find('='); name.starts_with("--") && equals != std::string::npos) {
      inlineValue = name.substr(equals + 1);
      name.resize(equals);
    }
    auto flag = [&](bool& target) {
      if (inlineValue) {
        parsed.error = name + " takes no value";
      } else {
        target = true;
      }
    };
    auto value = [&]() -> std::optional<std::string> {
      if (inlineValue) return inlineValue;
      if (i + 1 < arguments.size()) return arguments[++i];
      parsed.error = name + " needs a value";
      return std::nullopt;
    };

    // Reads the option's value and hands it to accept, which says whether it is good.
    auto take = [&](const char* expected, auto accept) {
      std::optional<std::string> text = value();
      if (text && !accept(*text)) parsed.error = name + ": '" + *text + "' is not " + expected;
    };

    if (name == "--headless") {
      flag(options.headless);
    } else if (name == "--help" || name == "-h") {
      flag(options.help);
    } else if (name == "--frames") {
      take("a whole number", [&](const std::string& text) { return ParseWhole(text, options.frames.emplace()); });
    } else if (name == "--seed") {
      take("a whole number", [&](const std::string& text) { return ParseWhole(text, options.seed.emplace()); });
    } else if (name == "--screen") {
      take("WIDTHxHEIGHT in pixels (1 to 16384)", [&](const std::string& text) {
        return ParseScreen(text, options.screenWidth, options.screenHeight);
      });
    } else if (name == "--data-dir") {
      take("a folder", [&](const std::string& text) { return !options.dataDir.emplace(text).empty(); });
    } else if (name == "--script") {
      take("a file", [&](const std::string& text) { return !(options.scriptFile = text).empty(); });
    } else if (name == "--autoplay") {
      flag(options.autoplay);
    } else if (name == "--levels") {
      take("a whole number from 1", [&](const std::string& text) {
        return ParseWhole(text, options.levels.emplace()) && *options.levels >= 1;
      });
    } else if (name == "--max-game-seconds") {
      take("a number of seconds above 0", [&](const std::string& text) {
        return ParsePositiveNumber(text, options.maxGameSeconds.emplace());
      });
    } else if (name == "--skill") {
      take("a number from 0 to 1", [&](const std::string& text) {
        std::optional<float> skill = !text.empty() && text.front() >= '0' && text.front() <= '9'
                                         ? engine::ParseFloat(text)
                                         : std::nullopt;
        if (!skill || !(*skill >= 0.0f && *skill <= 1.0f)) return false;
        options.skill = *skill;
        return true;
      });
    } else if (name == "--report") {
      take("a file or -", [&](const std::string& text) { return !options.reportFile.emplace(text).empty(); });
    } else if (name == "--dump-ui") {
      take("a file", [&](const std::string& text) { return !(options.dumpUiFile = text).empty(); });
    } else if (name == "--dump-ui-attempts") {
      take("a folder", [&](const std::string& text) { return !(options.dumpUiAttemptsDir = text).empty(); });
    } else if (name == "--gizmos") {
      flag(options.gizmos);
    } else if (name == "--dump-store") {
      take("a file", [&](const std::string& text) { return !(options.dumpStoreFile = text).empty(); });
    } else if (name == "--screenshot") {
      take("a file", [&](const std::string& text) { return !(options.screenshotFile = text).empty(); });
    } else if (name == "--scene") {
      take("a scene name", [&](const std::string& text) { return !(options.scene = text).empty(); });
    } else if (name.starts_with("-")) {
      parsed.error = "unknown option " + name;
    } else {
      parsed.error = "unexpected argument '" + name + "'";
    }
  }
  if (parsed.IsValid()) parsed.error = CheckCombinations(options);
  return parsed;
}

std::string OptionParser::Usage() {
  return "usage: rivo [options]\n"
         "  --headless        run without window or audio device, on a fixed frame time of 1/60 s\n"
         "  --frames N        stop after N frames\n"
         "  --seed S          seed of the random generator (a whole number)\n"
         "  --data-dir DIR    folder of the saved data (default: the user's data folder)\n"
         "  --script FILE     pointer script: one '<frame> down|move|up <x> <y>' a line, # comments\n"
         "  --screen WxH      screen size in pixels (default 1080x1920)\n"
         "  --autoplay        the built-in player plays, through the pointer only\n"
         "  --levels N        level attempts it plays (default 1), then rivo exits\n"
         "  --max-game-seconds S  game seconds after which an attempt counts as stuck (default 600)\n"
         "  --skill S         skill of the built-in player, 0 to 1 (default 1, the best)\n"
         "  --report FILE     one JSON line per attempt to FILE (default -, standard output)\n"
         "  --dump-ui FILE    at exit, write the active UI elements as JSON\n"
         "  --dump-ui-attempts DIR  with --autoplay, write DIR/attempt-N.json: the UI as attempt N's play begins\n"
         "  --dump-store FILE at exit, write every key of the saved store with its value as JSON\n"
         "  --screenshot FILE write a PNG of the last frame (with --frames N: of frame N)\n"
         "  --gizmos          draw the scene's debug shapes (marker spheres and cubes) in the window\n"
         "  --scene NAME      the scene played (default Game; RoadRun and FreeRoam show the road kit)\n"
         "  --help            show this text\n";
}

}  // namespace rivo
