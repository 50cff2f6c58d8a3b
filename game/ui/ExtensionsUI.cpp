#include "game/ui/ExtensionsUI.h"

#include "engine/core/FloatText.h"

namespace VelkGames {

namespace {

std::string OneDecimal(float value) { return engine::FixedFloatText(value, 1); }

}  // namespace

std::string ExtensionsUI::ToStringKM(int32_t value) {
  if (value <= 999) return std::to_string(value);
  if (value <= 999999) return OneDecimal(static_cast<float>(value) / 1000.0f) + "k";
  return OneDecimal(static_cast<float>(value) / 1000000.0f) + "m";
}

}  // namespace VelkGames
