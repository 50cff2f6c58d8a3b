#pragma once
#include <cstdint>
#include <string>

namespace VelkGames {

class ExtensionsUI {
 public:
  // Short prices: 999, 1.5k, 2.0m. Always a decimal point, whatever the machine's locale.
  static std::string ToStringKM(int32_t value);
};

}  // namespace VelkGames
