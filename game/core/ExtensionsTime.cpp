/*
 * Converts between separate calendar fields and a single point in local time, checking the fields
 * on the way in. For a valid date with whole seconds the two directions undo each other.
 */
#include "game/core/ExtensionsTime.h"

#include <stdexcept>
#include <string>

using namespace std::chrono;

DateTime ExtensionsTime::ToDateTime(const TimeSpanDataDay& data) {
  year_month_day date{year{data.year}, month{static_cast<unsigned>(data.month)},
                      day{static_cast<unsigned>(data.day)}};
  // Hour 24 and second 60 are refused, so midnight must be given as hour 0 of the next day and
  // leap seconds cannot be expressed.
  bool clockValid = data.hour >= 0 && data.hour < 24 && data.minute >= 0 && data.minute < 60 &&
                    data.second >= 0 && data.second < 60;
  bool yearValid = data.year >= static_cast<int>(year::min()) && data.year <= static_cast<int>(year::max());
  // date.ok() knows the month lengths and leap years: 2024-02-29 passes and 2023-02-29 throws.
  if (!yearValid || data.month < 1 || data.day < 1 || !date.ok() || !clockValid) {
    throw std::invalid_argument("not a valid date and time: " + std::to_string(data.year) + "-" +
                                std::to_string(data.month) + "-" + std::to_string(data.day) + " " +
                                std::to_string(data.hour) + ":" + std::to_string(data.minute) + ":" +
                                std::to_string(data.second));
  }
  return DateTime(local_days(date) + hours(data.hour) + minutes(data.minute) + seconds(data.second));
}

TimeSpanDataDay ExtensionsTime::ToTimeSpanData(DateTime dateTime) {
  // floor rounds toward the past and not toward zero, which keeps the clock part non-negative
  // before 1970: -500 ms becomes -1 s, giving 1969-12-31 23:59:59.
  auto wholeSeconds = floor<seconds>(dateTime);
  auto days = floor<std::chrono::days>(wholeSeconds);
  year_month_day date{days};
  hh_mm_ss clock{wholeSeconds - days};
  TimeSpanDataDay data;
  data.year = static_cast<int>(date.year());
  data.month = static_cast<int32_t>(static_cast<unsigned>(date.month()));
  data.day = static_cast<int32_t>(static_cast<unsigned>(date.day()));
  data.hour = static_cast<int32_t>(clock.hours().count());
  data.minute = static_cast<int32_t>(clock.minutes().count());
  data.second = static_cast<int32_t>(clock.seconds().count());
  return data;
}
