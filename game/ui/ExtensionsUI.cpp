#include "game/ui/ExtensionsUI.h"

namespace VelkGames {

namespace {

// value / unit with one decimal, halves away from zero (1250 gives 1.3 thousands), worked in
// whole numbers so that neither float error nor the locale changes the figure. value >= unit.
std::string OneDecimal(int64_t value, int64_t unit) {
  const int64_t tenth = unit / 10;
  const int64_t tenths = (value + tenth / 2) / tenth;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

}  // namespace

std::string ExtensionsUI::ToStringKM(int32_t value) {
  if (value <= 999) return std::to_string(value);
  if (value <= 999999) return OneDecimal(value, 1000) + "k";
  return OneDecimal(value, 1000000) + "m";
}

}  // namespace VelkGames
