/*
 * Tests turning floats into text and back in two forms: the standard library's, and those in
 * cfloat built on the C library. Tables of cases fix the rules for parsing and rounding, and a
 * sweep over float bit patterns then holds both forms to equal results.
 */
#include "engine/core/FloatText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

TEST(FloatTextTest, ParsesWholeTextsByFromCharsRules) {
  struct Case {
    const char* text;
    std::optional<float> expected;
  };
  const Case cases[] = {
      {"1.5", 1.5f},       {"-0.25", -0.25f},   {"3", 3.0f},         {".5", 0.5f},
      {"1e3", 1000.0f},    {"1E-2", 0.01f},     {"", std::nullopt},  {" 1", std::nullopt},
      {"+1", std::nullopt}, {"1.5x", std::nullopt}, {"0x10", std::nullopt}, {"1,5", std::nullopt},
      {"-", std::nullopt}, {"1e50", std::nullopt}, {"abc", std::nullopt},
  };
  // The whole text must be a number: a leading space or plus sign, or anything left over, gives
  // nullopt. So does 1e50, which is too large for a float.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseFloat(c.text), c.expected);
    EXPECT_EQ(cfloat::ParseFloat(c.text), c.expected);
  }
}

TEST(FloatTextTest, FixedTextRoundsToTheDecimalsAsked) {
  EXPECT_EQ(FixedFloatText(1.47f, 1), "1.5");
  EXPECT_EQ(FixedFloatText(12.0f, 1), "12.0");
  // Rounds to zero but keeps its sign.
  EXPECT_EQ(FixedFloatText(-0.04f, 1), "-0.0");
  // 2.5 is exactly halfway between two results, and the tie goes to the even digit.
  EXPECT_EQ(FixedFloatText(2.5f, 0), "2");
}

TEST(FloatTextTest, ShortestDecimalIsTheFloatAsWritten) {
  // Simply widening 0.1f to double would give about 0.10000000149, which is not equal to 0.1.
  EXPECT_EQ(ShortestDecimal(0.1f), 0.1);
  EXPECT_EQ(ShortestDecimal(-3.75f), -3.75);
  EXPECT_EQ(ShortestDecimal(16777216.0f), 16777216.0);
}

// The web build uses the C library's forms; they must give what the standard forms give, or
// the two builds would write different data files and reports.
TEST(FloatTextTest, CLibraryFormsAgreeWithTheStandardOnesAcrossTheFloats) {
  constexpr uint32_t kStride = 21487;  // about 200,000 bit patterns, every exponent
  // The counter has 64 bits because a 32-bit one would wrap around and never exceed the limit.
  for (uint64_t bits = 0; bits <= std::numeric_limits<uint32_t>::max(); bits += kStride) {
    const float value = std::bit_cast<float>(static_cast<uint32_t>(bits));
    if (!std::isfinite(value)) continue;
    ASSERT_EQ(cfloat::ShortestDecimal(value), ShortestDecimal(value)) << "bits " << bits;
    ASSERT_EQ(cfloat::FixedFloatText(value, 1), FixedFloatText(value, 1)) << "bits " << bits;
    const std::string written = FixedFloatText(value, 3);
    ASSERT_EQ(cfloat::ParseFloat(written), ParseFloat(written)) << written;
  }
}

}  // namespace
}  // namespace engine
