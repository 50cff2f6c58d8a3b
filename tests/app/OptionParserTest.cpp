/*
 * Feeds argument lists to OptionParser::Parse and checks either the filled Options or the error
 * text. Accepted command lines come first, then the defaults, then a table of rejected ones whose
 * messages must contain a given fragment. The last test compares UsageLines() with the README on
 * disk, so a changed option line has to be edited in both places. The files and folders named in
 * the argument lists are not created here; these tests look at the parsed text alone.
 */
#include "app/OptionParser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace rivo {
namespace {

// The list holds no program name: its first element is already parsed as an option, which is why
// {"game"} is expected to fail as an unexpected argument.
ParsedOptions ParseLine(std::vector<std::string> arguments) { return OptionParser::Parse(arguments); }

TEST(OptionParser, ReadsEveryOptionInBothForms) {
  // Mixes "--name value" with "--name=value" in one line. The seed is 2^64 - 1, the largest
  // uint64_t, so reading it through a signed type or a double would lose it. The folder with a
  // space is a single argument and must stay whole.
  ParsedOptions parsed = ParseLine({"--headless", "--frames", "600", "--seed=18446744073709551615", "--data-dir",
                                    "/tmp/rivo data", "--script=taps.txt", "--screen", "720x1280"});
  ASSERT_TRUE(parsed.IsValid()) << parsed.error;
  const Options& options = parsed.options;
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.frames, 600u);
  EXPECT_EQ(options.seed, 18446744073709551615u);
  EXPECT_EQ(options.dataDir, "/tmp/rivo data");
  EXPECT_EQ(options.scriptFile, "taps.txt");
  EXPECT_EQ(options.screenWidth, 720);
  EXPECT_EQ(options.screenHeight, 1280);
  EXPECT_FALSE(options.help);
  // Parsed apart from the line above because --screenshot and --gizmos are rejected together with
  // --headless.
  EXPECT_EQ(ParseLine({"--screenshot=last.png"}).options.screenshotFile, "last.png");
  EXPECT_EQ(ParseLine({"--scene", "RoadRun"}).options.scene, "RoadRun");
  EXPECT_TRUE(ParseLine({"--gizmos"}).options.gizmos);
}

TEST(OptionParser, ReadsTheAutoplayReportAndDumpOptions) {
  ParsedOptions parsed = ParseLine({"--headless", "--autoplay", "--levels", "5", "--max-game-seconds=90.5", "--report",
                                    "-", "--dump-ui", "ui.json", "--dump-store=store.json",
                                    "--dump-ui-attempts", "attempts"});
  ASSERT_TRUE(parsed.IsValid()) << parsed.error;
  const Options& options = parsed.options;
  EXPECT_TRUE(options.autoplay);
  EXPECT_EQ(options.levels, 5u);
  EXPECT_EQ(options.maxGameSeconds, 90.5f);
  // A lone "-" after --report is taken as its value, although it begins like an option.
  EXPECT_EQ(options.reportFile, "-");
  EXPECT_EQ(options.dumpUiFile, "ui.json");
  EXPECT_EQ(options.dumpStoreFile, "store.json");
  EXPECT_EQ(options.dumpUiAttemptsDir, "attempts");
  EXPECT_FALSE(options.skill);  // the built-in player then plays at its best
  // Both ends of the range are accepted, and 1 may be written with or without a decimal point.
  for (const char* skill : {"0", "0.25", "1", "1.0"}) {
    ParsedOptions withSkill = ParseLine({"--autoplay", "--skill", skill});
    ASSERT_TRUE(withSkill.IsValid()) << withSkill.error;
    EXPECT_EQ(withSkill.options.skill, std::stof(skill));
  }
  // Dumps belong to every kind of run, not only autoplay.
  EXPECT_TRUE(ParseLine({"--headless", "--script", "taps.txt", "--dump-ui", "ui.json"}).IsValid());
}

TEST(OptionParser, DefaultsWithoutOptions) {
  ParsedOptions parsed = ParseLine({});
  ASSERT_TRUE(parsed.IsValid());
  EXPECT_FALSE(parsed.options.headless);
  EXPECT_FALSE(parsed.options.frames);
  // An unset optional keeps "not given" apart from a real value, so --seed 0 would still differ
  // from no seed.
  EXPECT_FALSE(parsed.options.seed);
  EXPECT_FALSE(parsed.options.dataDir);
  EXPECT_EQ(parsed.options.screenWidth, 1080);
  EXPECT_EQ(parsed.options.screenHeight, 1920);
  EXPECT_FALSE(parsed.options.autoplay);
  EXPECT_FALSE(parsed.options.levels);
  EXPECT_FALSE(parsed.options.maxGameSeconds);
  EXPECT_FALSE(parsed.options.reportFile);
  EXPECT_TRUE(parsed.options.dumpUiFile.empty());
  // Empty means no dump; "--dump-store=" is an error, so a command line cannot set an empty name
  // explicitly.
  EXPECT_TRUE(parsed.options.dumpStoreFile.empty());
  EXPECT_EQ(parsed.options.scene, "Game");
  EXPECT_TRUE(ParseLine({"--help"}).options.help);
}

// Each row must fail to parse, and its fragment may be just the telling part of the message. The
// checks are EXPECTs, so one bad row does not hide the rows after it.
TEST(OptionParser, BadCommandLinesNameTheProblem) {
  struct Case {
    std::vector<std::string> arguments;
    const char* error;
  };
  // Some rows sit on limits: 99999999999999999999 is above the uint64_t maximum of
  // 18446744073709551615, and 1e39 is above the largest float, about 3.4e38. "nan" compares false
  // with any bound, so a test for "below 0 or above 1" alone would let it through. "--frames"
  // lacks a value while "--frames=" has an empty one, hence two messages. Rows with a bad
  // --levels, --skill or --max-game-seconds value also pass --autoplay, so that the missing
  // --autoplay cannot be the reason they fail.
  const Case cases[] = {
      {{"--fast"}, "unknown option --fast"},
      {{"-x"}, "unknown option -x"},
      {{"game"}, "unexpected argument 'game'"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "--frames: 'ten' is not a whole number"},
      {{"--frames", "-5"}, "'-5' is not a whole number"},
      {{"--frames", "+5"}, "'+5' is not a whole number"},
      {{"--frames", "5s"}, "'5s' is not a whole number"},
      {{"--frames="}, "'' is not a whole number"},
      {{"--seed", "99999999999999999999"}, "is not a whole number"},
      {{"--seed", "0x10"}, "is not a whole number"},
      {{"--screen", "1080"}, "WIDTHxHEIGHT"},
      {{"--screen", "0x1920"}, "WIDTHxHEIGHT"},
      {{"--screen", "1080x-1"}, "WIDTHxHEIGHT"},
      {{"--screen", "99999x10"}, "WIDTHxHEIGHT"},
      {{"--screen", "10x10x10"}, "WIDTHxHEIGHT"},
      {{"--data-dir="}, "is not a folder"},
      {{"--script"}, "--script needs a value"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--headless", "--frames", "10", "--bogus"}, "unknown option --bogus"},
      {{"--autoplay", "--levels", "0"}, "--levels: '0' is not a whole number from 1"},
      {{"--autoplay", "--levels", "2.5"}, "is not a whole number from 1"},
      {{"--autoplay", "--levels"}, "--levels needs a value"},
      {{"--autoplay=1"}, "--autoplay takes no value"},
      {{"--autoplay", "--max-game-seconds", "0"}, "is not a number of seconds above 0"},
      {{"--autoplay", "--max-game-seconds", "-3"}, "is not a number of seconds above 0"},
      {{"--autoplay", "--max-game-seconds", "nan"}, "is not a number of seconds above 0"},
      {{"--autoplay", "--max-game-seconds", "1e39"}, "is not a number of seconds above 0"},
      {{"--autoplay", "--max-game-seconds", "10s"}, "is not a number of seconds above 0"},
      {{"--autoplay", "--report="}, "--report: '' is not a file or -"},
      {{"--dump-ui"}, "--dump-ui needs a value"},
      {{"--dump-store="}, "is not a file"},
      {{"--autoplay", "--dump-ui-attempts="}, "--dump-ui-attempts: '' is not a folder"},
      {{"--dump-ui-attempts", "attempts"}, "--dump-ui-attempts needs --autoplay"},
      {{"--gizmos=1"}, "--gizmos takes no value"},
      {{"--headless", "--gizmos"}, "--gizmos draws in the window"},
      {{"--autoplay", "--skill", "1.5"}, "--skill: '1.5' is not a number from 0 to 1"},
      {{"--autoplay", "--skill", "-0.5"}, "'-0.5' is not a number from 0 to 1"},
      {{"--autoplay", "--skill", "half"}, "'half' is not a number from 0 to 1"},
      {{"--autoplay", "--skill", "nan"}, "is not a number from 0 to 1"},
      {{"--autoplay", "--skill", "0.5x"}, "is not a number from 0 to 1"},
      {{"--autoplay", "--skill="}, "'' is not a number from 0 to 1"},
      {{"--autoplay", "--skill"}, "--skill needs a value"},
      {{"--skill", "0.5"}, "--skill needs --autoplay"},
      {{"--levels", "3"}, "--levels needs --autoplay"},
      {{"--max-game-seconds", "3"}, "--max-game-seconds needs --autoplay"},
      {{"--report", "r.jsonl"}, "--report needs --autoplay"},
      {{"--autoplay", "--script", "taps.txt"}, "--autoplay and --script both drive the pointer"},
      {{"--headless", "--screenshot", "last.png"}, "--screenshot needs the window"},
      {{"--scene="}, "--scene: '' is not a scene name"},
      {{"--autoplay", "--scene", "RoadRun"}, "--autoplay plays the scene Game only"},
  };
  for (const Case& c : cases) {
    ParsedOptions parsed = ParseLine(c.arguments);
    EXPECT_FALSE(parsed.IsValid()) << c.arguments.front();
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
  }
}

// The README shows the usage text as the program prints it: every option, each help line current.
TEST(OptionParser, ReadmeListsEveryOptionAsTheUsageTextDoes) {
  // RIVO_README_FILE must expand to a path that can be opened when the test runs; otherwise the
  // test stops at the ASSERT below.
  std::ifstream file(RIVO_README_FILE);
  ASSERT_TRUE(file) << RIVO_README_FILE;
  std::stringstream text;
  text << file.rdbuf();
  const std::string readme = text.str();
  std::vector<std::string> listed;
  std::istringstream lines(readme);
  for (std::string line; std::getline(lines, line);) {
    // Collects README lines that begin with exactly two spaces and two dashes. A usage line that
    // starts otherwise, such as a wrapped continuation, would be missing from this list and fail
    // the comparison below.
    if (line.starts_with("  --")) listed.push_back(line);
  }
  const std::vector<std::string> usage = OptionParser::UsageLines();
  // The newlines on both sides demand a whole-line match, so a README line with extra text at its
  // end does not count. This loop names the line that is missing.
  for (const std::string& line : usage) EXPECT_NE(readme.find("\n" + line + "\n"), std::string::npos) << line;
  // Comparing the lists also catches what the loop cannot: option lines left over in the README,
  // repeated ones, or a different order.
  EXPECT_EQ(listed, usage) << "README's option lines differ from the usage text";
}

}  // namespace
}  // namespace rivo
