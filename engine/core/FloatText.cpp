#include "engine/core/FloatText.h"

#include <cerrno>
#include <charconv>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {

namespace cfloat {
namespace {

bool StartsLikeFromChars(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  if (text.empty()) return false;
  const char first = text.front();
  const bool hex = text.size() > 1 && first == '0' && (text[1] == 'x' || text[1] == 'X');
  return !hex && (first == '.' || (first >= '0' && first <= '9') || first == 'i' || first == 'I' || first == 'n' ||
                  first == 'N');
}

}  // namespace

std::optional<float> ParseFloat(std::string_view text) {
  if (!StartsLikeFromChars(text)) return std::nullopt;
  const std::string terminated(text);
  char* stop = nullptr;
  errno = 0;
  const float value = std::strtof(terminated.c_str(), &stop);
  if (stop != terminated.c_str() + terminated.size()) return std::nullopt;
  // Subnormal results are in range; only overflow and underflow to zero are not.
  if (errno == ERANGE && (std::isinf(value) || value == 0.0f)) return std::nullopt;
  return value;
}

double ShortestDecimal(float value) {
  if (!std::isfinite(value)) return value;
  char buffer[48];
  // The first precision that reads back is the shortest, and printf rounds it to the nearest.
  int digits = 1;
  for (;; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
    // Nine significant digits always read back as the same float.
    if (digits == 9 || std::strtof(buffer, nullptr) == value) break;
  }
  // to_chars writes the fixed form when it is no longer than the scientific one, and a whole
  // number wider than the shortest digits then in full, which is the float's exact value.
  const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
  const int exponentWidth = std::abs(exponent) >= 100 ? 3 : 2;
  const int scientificLength = digits + (digits > 1 ? 1 : 0) + 2 + exponentWidth;
  const int fixedLength = exponent >= 0 ? std::max(exponent + 1, digits + (digits > exponent + 1 ? 1 : 0))
                                        : digits + 1 - exponent;
  if (fixedLength <= scientificLength && exponent + 1 > digits) return value;
  return std::strtod(buffer, nullptr);
}

std::string FixedFloatText(float value, int decimals) {
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
  if (length < 0 || length >= static_cast<int>(sizeof buffer)) return std::to_string(value);
  return buffer;
}

}  // namespace cfloat

// libc++ before 14 has no floating-point to_chars/from_chars; the web build's C library has only
// the "C" locale, so strtof and printf serve there.
#if defined(__cpp_lib_to_chars)
std::optional<float> ParseFloat(std::string_view text) {
  float value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

double ShortestDecimal(float value) {
  if (!std::isfinite(value)) return value;
  char buffer[32];
  auto shortest = std::to_chars(buffer, buffer + sizeof buffer, value);
  double widened = 0;
  std::from_chars(buffer, shortest.ptr, widened);
  return widened;
}

std::string FixedFloatText(float value, int decimals) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return std::to_string(value);
  return std::string(buffer, result.ptr);
}

#else

std::optional<float> ParseFloat(std::string_view text) { return cfloat::ParseFloat(text); }
double ShortestDecimal(float value) { return cfloat::ShortestDecimal(value); }
std::string FixedFloatText(float value, int decimals) { return cfloat::FixedFloatText(value, decimals); }

#endif

}  // namespace engine
