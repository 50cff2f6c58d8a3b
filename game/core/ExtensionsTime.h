#pragma once
#include <chrono>

#include "game/core/TimeSpanDataDay.h"

// A date and time as wall-clock fields, with no time zone attached.
using DateTime = std::chrono::local_time<std::chrono::milliseconds>;

class ExtensionsTime {
 public:
  // Throws std::invalid_argument when a field is out of its calendar range.
  static DateTime ToDateTime(const TimeSpanDataDay& data);
  // Sub-second parts are dropped.
  static TimeSpanDataDay ToTimeSpanData(DateTime dateTime);
};
