/*
 * Holds the player and level values behind the events. The manager's Init fills in the identity,
 * and the fields of TimeSpanData let the day be stored as JSON text.
 */
#pragma once
#include <cstdint>
#include <string>

#include "engine/data/FieldVisitor.h"

namespace VelkGames::Analytics {

// A calendar day; the stored form of the first-seen date.
struct TimeSpanData {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;

  void Fields(engine::FieldVisitor& v) {
    v("year", year);
    v("month", month);
    v("day", day);
  }
  bool operator==(const TimeSpanData&) const = default;
};

struct DefaultParams {
  std::string userId;
  TimeSpanData userCreated;
  // Lets a derived record be destroyed through a DefaultParams pointer.
  virtual ~DefaultParams() = default;
};

struct StandardParams : DefaultParams {
  int32_t coins = 0;
  int32_t levelNumber = 0;
  int32_t reward = 0;
  int32_t levelTime = 0;
};

}  // namespace VelkGames::Analytics
