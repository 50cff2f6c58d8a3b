#include "app/OptionParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rivo {
namespace {

ParsedOptions ParseLine(std::vector<std::string> arguments) { return OptionParser::Parse(arguments); }

TEST(OptionParser, ReadsEveryOptionInBothForms) {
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
}

TEST(OptionParser, DefaultsWithoutOptions) {
  ParsedOptions parsed = ParseLine({});
  ASSERT_TRUE(parsed.IsValid());
  EXPECT_FALSE(parsed.options.headless);
  EXPECT_FALSE(parsed.options.frames);
  EXPECT_FALSE(parsed.options.seed);
  EXPECT_FALSE(parsed.options.dataDir);
  EXPECT_EQ(parsed.options.screenWidth, 1080);
  EXPECT_EQ(parsed.options.screenHeight, 1920);
  EXPECT_TRUE(ParseLine({"--help"}).options.help);
}

TEST(OptionParser, BadCommandLinesNameTheProblem) {
  struct Case {
    std::vector<std::string> arguments;
    const char* error;
  };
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
  };
  for (const Case& c : cases) {
    ParsedOptions parsed = ParseLine(c.arguments);
    EXPECT_FALSE(parsed.IsValid()) << c.arguments.front();
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
  }
}

}  // namespace
}  // namespace rivo
