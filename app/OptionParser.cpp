/*
 * Turns the command line into Options, driven by a static table whose rows hold an option's name,
 * help text and way of storing its value. Parse looks a name up with Find, sets the flag or calls
 * the row's read function, and stops at the first error; CheckCombinations then judges the line as
 * a whole. UsageLines formats the same rows, so a new option needs a row, a field in Options and
 * perhaps a rule on combinations. The options count for something when error is empty, since a
 * failed read may already have changed them.
 */
#include "app/OptionParser.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/core/FloatText.h"

namespace rivo {
namespace {

// The expected text of the --screen row spells this limit out, so the two have to change together.
constexpr int kMaximumScreenSide = 16384;  // pixels

// Accepts plain decimal digits that fill the whole text. The first character is tested because
// from_chars takes a minus sign for signed types, such as the int of the screen sides. A number
// too large for T gives an error, and "12x" fails because the end is not reached, though value is
// 12 by then.
template <class T>
bool ParseWhole(std::string_view text, T& value) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// Splits at the first x: "800x600" gives 800 and 600, while "800x600x2" fails because "600x2" is
// not a whole number. The sides are written before their range is tested, so they may hold refused
// numbers after a false return.
bool ParseScreen(std::string_view text, int& width, int& height) {
  size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  return ParseWhole(text.substr(0, x), width) && ParseWhole(text.substr(x + 1), height) && width >= 1 &&
         height >= 1 && width <= kMaximumScreenSide && height <= kMaximumScreenSide;
}

// The leading digit rules out signs, spaces, ".5" and words such as "inf" before ParseFloat is
// asked. Zero is refused as well, and value stays untouched unless the number is good.
bool ParsePositiveNumber(std::string_view text, float& value) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  std::optional<float> parsed = engine::ParseFloat(text);
  if (!parsed || !std::isfinite(*parsed) || *parsed <= 0.0f) return false;
  value = *parsed;
  return true;
}

// Lets the help texts be built from the default constants, so the usage follows when a default
// changes.
std::string Whole(auto value) { return std::to_string(value); }

// One row per option: the parser, the usage text and the README check all read this table.
struct OptionRow {
  const char* name;
  // Parse does not look at this; whether an option takes a value depends on flag alone.
  const char* value = nullptr;  // the value's placeholder in the usage text; null for a flag
  // A string rather than a pointer, because some rows join defaults into their text at run time.
  std::string help;
  // When this is null, Parse calls read and uses expected without testing them, so a row needs
  // either flag or both of those.
  bool Options::*flag = nullptr;  // a flag sets this
  // Ends the sentence "--seed: 'abc' is not a whole number", so it has to read well after "is
  // not".
  const char* expected = nullptr;  // a value: what a good one is, for the error
  // The rows give lambdas without captures, which convert to this plain pointer. Those that call
  // emplace leave the optional set even when they return false; given twice, an option keeps its
  // last value.
  bool (*read)(Options&, const std::string&) = nullptr;  // a value: stores it; false when bad
  const char* alias = nullptr;
};

// Built on the first call and kept until exit, so pointers to its rows stay good. Row order is the
// order of the usage text, and the designated initializers must follow the field order of
// OptionRow.
const std::vector<OptionRow>& Table() {
  static const std::vector<OptionRow> table = {
      {.name = "--headless", .help = "run without window or audio device, on a fixed frame time of 1/60 s",
       .flag = &Options::headless},
      {.name = "--frames", .value = "N", .help = "stop after N frames of 1/60 s of game time each", .expected = "a whole number",
       .read = [](Options& o, const std::string& t) { return ParseWhole(t, o.frames.emplace()); }},
      {.name = "--seed", .value = "S", .help = "seed of the random generator (a whole number; logged when not given)",
       .expected = "a whole number",
       .read = [](Options& o, const std::string& t) { return ParseWhole(t, o.seed.emplace()); }},
      {.name = "--data-dir", .value = "DIR", .help = "folder of the saved data (default: the user's data folder)",
       .expected = "a folder", .read = [](Options& o, const std::string& t) { return !o.dataDir.emplace(t).empty(); }},
      {.name = "--script", .value = "FILE",
       .help = "pointer script: one '<frame> down|move|up <x> <y>' a line, # comments", .expected = "a file",
       .read = [](Options& o, const std::string& t) { return !(o.scriptFile = t).empty(); }},
      {.name = "--screen", .value = "WxH",
       .help = "screen size in pixels (default " + Whole(engine::Screen::kDefaultWidth) + "x" +
               Whole(engine::Screen::kDefaultHeight) + ")",
       .expected = "WIDTHxHEIGHT in pixels (1 to 16384)",
       .read = [](Options& o, const std::string& t) { return ParseScreen(t, o.screenWidth, o.screenHeight); }},
      {.name = "--autoplay", .help = "the built-in player plays, through the pointer only", .flag = &Options::autoplay},
      {.name = "--levels", .value = "N",
       .help = "level attempts it plays (default " + Whole(Options::kDefaultLevels) + "), then rivo exits",
       .expected = "a whole number from 1",
       .read = [](Options& o, const std::string& t) { return ParseWhole(t, o.levels.emplace()) && *o.levels >= 1; }},
      {.name = "--max-game-seconds", .value = "S",
       .help = "game seconds after which an attempt counts as stuck (default " +
               engine::FixedFloatText(Options::kDefaultMaxGameSeconds, 0) + ")",
       .expected = "a number of seconds above 0",
       .read = [](Options& o, const std::string& t) { return ParsePositiveNumber(t, o.maxGameSeconds.emplace()); }},
      {.name = "--skill", .value = "S",
       .help = "skill of the built-in player, 0 to 1 (default " + engine::FixedFloatText(Options::kDefaultSkill, 0) +
               ", the best)",
       .expected = "a number from 0 to 1",
       .read = [](Options& o, const std::string& t) {
         std::optional<float> skill = !t.empty() && t.front() >= '0' && t.front() <= '9' ? engine::ParseFloat(t)
                                                                                         : std::nullopt;
         // Written as a negated range so that NaN, which fails both comparisons, is refused too.
         if (!skill || !(*skill >= 0.0f && *skill <= 1.0f)) return false;
         o.skill = *skill;
         return true;
       }},
      {.name = "--report", .value = "FILE", .help = "one JSON line per attempt to FILE (default -, standard output)",
       .expected = "a file or -",
       .read = [](Options& o, const std::string& t) { return !o.reportFile.emplace(t).empty(); }},
      {.name = "--dump-ui", .value = "FILE", .help = "at exit, write the active UI elements as JSON",
       .expected = "a file", .read = [](Options& o, const std::string& t) { return !(o.dumpUiFile = t).empty(); }},
      {.name = "--dump-ui-attempts", .value = "DIR",
       .help = "with --autoplay, write DIR/attempt-N.json: the UI as attempt N's play begins", .expected = "a folder",
       .read = [](Options& o, const std::string& t) { return !(o.dumpUiAttemptsDir = t).empty(); }},
      {.name = "--dump-store", .value = "FILE", .help = "at exit, write every key of the saved store with its value as JSON",
       .expected = "a file", .read = [](Options& o, const std::string& t) { return !(o.dumpStoreFile = t).empty(); }},
      {.name = "--screenshot", .value = "FILE",
       .help = "write a PNG of the last frame (with --frames N: of frame N); window only", .expected = "a file",
       .read = [](Options& o, const std::string& t) { return !(o.screenshotFile = t).empty(); }},
      {.name = "--gizmos", .help = "draw the scene's debug shapes (marker spheres and cubes); window only",
       .flag = &Options::gizmos},
      {.name = "--scene", .value = "NAME", .help = "the scene played (default Game); RoadRun and FreeRoam show the road kit",
       .expected = "a scene name", .read = [](Options& o, const std::string& t) { return !(o.scene = t).empty(); }},
      {.name = "--help", .help = "show this text", .flag = &Options::help, .alias = "-h"},
  };
  return table;
}

// Names must match in full; there are no abbreviations. Gives null for an unknown name.
const OptionRow* Find(const std::string& name) {
  for (const OptionRow& row : Table()) {
    if (name == row.name || (row.alias && name == row.alias)) return &row;
  }
  return nullptr;
}

// Options that only mean something together; empty when the line is consistent.
std::string CheckCombinations(const Options& options) {
  // These fields are optionals or start out empty, so "given" can be told from "left at its
  // default": --levels 1 without --autoplay is an error although 1 is the default.
  if (!options.autoplay) {
    if (options.levels) return "--levels needs --autoplay";
    if (options.maxGameSeconds) return "--max-game-seconds needs --autoplay";
    if (options.skill) return "--skill needs --autoplay";
    if (options.reportFile) return "--report needs --autoplay";
    if (!options.dumpUiAttemptsDir.empty()) return "--dump-ui-attempts needs --autoplay";
  } else if (!options.scriptFile.empty()) {
    return "--autoplay and --script both drive the pointer: give one of them";
  }
  // Passes when --scene is absent, because the field starts as "Game".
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
    // Splits at the first equals sign, so "--script=a=b" gives the value "a=b". Short names are
    // not split: "-h=1" is an unknown option.
    if (size_t equals = name.find('='); name.starts_with("--") && equals != std::string::npos) {
      inlineValue = name.substr(equals + 1);
      // Comes after the value is copied out, since it cuts that part off name.
      name.resize(equals);
    }
    const OptionRow* row = Find(name);
    if (!row) {
      parsed.error = name.starts_with("-") ? "unknown option " + name : "unexpected argument '" + name + "'";
    } else if (row->flag) {
      if (inlineValue) {
        // Covers "--headless=1"; with "--headless 1" the 1 fails on the next turn as an unexpected
        // argument.
        parsed.error = name + " takes no value";
      } else {
        options.*row->flag = true;
      }
    } else if (!inlineValue && i + 1 >= arguments.size()) {
      parsed.error = name + " needs a value";
    } else {
      // The index moves on only when the value is a separate argument. That argument is taken
      // whatever it looks like, so "--script --headless" names a file "--headless".
      const std::string text = inlineValue ? *inlineValue : arguments[++i];
      if (!row->read(options, text)) parsed.error = name + ": '" + text + "' is not " + row->expected;
    }
  }
  // The guard keeps an earlier error: a consistent line returns an empty string, which would
  // otherwise erase it.
  if (parsed.IsValid()) parsed.error = CheckCombinations(options);
  return parsed;
}

std::vector<std::string> OptionParser::UsageLines() {
  constexpr size_t kHelpColumn = 18;  // after the two spaces of indent
  std::vector<std::string> lines;
  for (const OptionRow& row : Table()) {
    std::string line = std::string(row.name) + (row.value ? std::string(" ") + row.value : "");
    // "--headless" has 10 characters and gets 8 spaces to reach column 18; "--max-game-seconds S"
    // has 20 and gets two spaces, so its help starts further right.
    line += line.size() < kHelpColumn ? std::string(kHelpColumn - line.size(), ' ') : "  ";
    lines.push_back("  " + line + row.help);
  }
  return lines;
}

std::string OptionParser::Usage() {
  std::string text = "usage: rivo [options]\n";
  for (const std::string& line : UsageLines()) text += line + "\n";
  return text;
}

}  // namespace rivo
