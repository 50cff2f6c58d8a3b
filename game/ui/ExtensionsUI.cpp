#include "game/ui/ExtensionsUI.h"

#include <charconv>

namespace VelkGames {

namespace {

// to_chars never consults the locale, so the separator is always '.'.
std::string OneDecimal(float value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string ExtensionsUI::ToStringKM(int32_t value) {
  if (value <= 999) return std::to_string(value);
  if (value <= 999999) return OneDecimal(static_cast<float>(value) / 1000.0f) + "k";
  return OneDecimal(static_cast<float>(value) / 1000000.0f) + "m";
}

}  // namespace VelkGames
