/*
 * Defines the advertising kinds, results and events; their numbers index the tables behind NameOf,
 * so a new value needs a table entry at the same position.
 */
#pragma once
#include <cstdint>
#include <string>

namespace VelkGames::Analytics {

// Value names are sent as strings.
enum class AdType : int32_t { rewarded = 0, interstitial = 1, banner = 2 };
enum class AdResult : int32_t { start = 0, success = 1, available = 2, not_available = 3, watched = 4, clicked = 5, canceled = 6 };
enum class AdEvent : int32_t { video_ads_available = 0, video_ads_started = 1, video_ads_watched = 2 };

std::string NameOf(AdType type);
std::string NameOf(AdResult result);
std::string NameOf(AdEvent event);

}  // namespace VelkGames::Analytics
