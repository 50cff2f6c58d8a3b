/*
 * Turns the advertising enums into the text sent with events. Each NameOf overload hands its own
 * table to Lookup, which uses the enum's number as the index.
 */
#include "game/services/analytics/AnalyticsEnums.h"

#include <array>

namespace VelkGames::Analytics {
namespace {
template <size_t N, class E>
std::string Lookup(const std::array<const char*, N>& names, E value) {
  // A negative value becomes a huge index, so it also falls through to the number's text: -1 gives
  // "-1".
  auto index = static_cast<size_t>(value);
  return index < N ? names[index] : std::to_string(static_cast<int32_t>(value));
}
}  // namespace

std::string NameOf(AdType type) {
  return Lookup(std::array<const char*, 3>{"rewarded", "interstitial", "banner"}, type);
}

std::string NameOf(AdResult result) {
  return Lookup(std::array<const char*, 7>{"start", "success", "available", "not_available", "watched", "clicked",
                                           "canceled"},
                result);
}

std::string NameOf(AdEvent event) {
  return Lookup(std::array<const char*, 3>{"video_ads_available", "video_ads_started", "video_ads_watched"}, event);
}

}  // namespace VelkGames::Analytics
