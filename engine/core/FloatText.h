#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Floats to and from text, never depending on the locale: '.' is always the decimal separator.

// The float the whole text spells, by the rules of std::from_chars (no leading space or '+', no
// hex prefix); none when anything is left over or the value is out of range.
std::optional<float> ParseFloat(std::string_view text);

// The double spelled by the shortest text that reads back as the same float: 0.1f gives 0.1
// rather than 0.100000001490116.
double ShortestDecimal(float value);

// The value rounded to a fixed number of decimals, e.g. "1.5" for 1.47 and one decimal.
std::string FixedFloatText(float value, int decimals);

// The same through the C library's strtof and printf, for a standard library without
// floating-point to_chars/from_chars (the web build's); they need the "C" numeric locale.
namespace cfloat {
std::optional<float> ParseFloat(std::string_view text);
double ShortestDecimal(float value);
std::string FixedFloatText(float value, int decimals);
}  // namespace cfloat

}  // namespace engine
