/*
 * Checks how whole numbers are shortened for display with a k or m suffix, and that the result
 * keeps a decimal point whatever the C locale says.
 */
#include <clocale>

#include <gtest/gtest.h>

#include "game/ui/ExtensionsUI.h"

using VelkGames::ExtensionsUI;

TEST(ExtensionsUITest, ShortensThousandsAndMillionsWithOneDecimal) {
  struct Case {
    int32_t value;
    const char* shown;
  };
  // The unit follows the value before rounding, so 999999 is 999.999 thousands and shows as
  // "1000.0k", not "1.0m". Negative numbers such as -5000 stay unshortened.
  const Case cases[] = {
      {0, "0"},          {999, "999"},        {-5000, "-5000"},      {1000, "1.0k"},     {1500, "1.5k"},
      {2500, "2.5k"},    {999999, "1000.0k"}, {1000000, "1.0m"},     {12345678, "12.3m"},
      // Halves round away from zero, on the figure as written rather than the float's bits.
      {1250, "1.3k"},    {1050, "1.1k"},      {1049, "1.0k"},        {2250000, "2.3m"},
      {2147483647, "2147.5m"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExtensionsUI::ToStringKM(c.value), c.shown) << c.value;
}

TEST(ExtensionsUITest, DecimalPointDoesNotFollowTheLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied at once, because a later setlocale call may overwrite the string behind the returned
  // pointer.
  std::string saved = previous ? previous : "C";
  // A failed setlocale leaves the locale unchanged, so the skip has nothing to restore.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
    GTEST_SKIP() << "no locale with a decimal comma installed";
  }
  EXPECT_EQ(ExtensionsUI::ToStringKM(1500), "1.5k");
  // The locale is shared by the whole process and would otherwise leak into later tests.
  std::setlocale(LC_NUMERIC, saved.c_str());
}
