#pragma once
#include <cstdint>

#include "engine/data/FieldVisitor.h"

// Calendar fields of one moment; month and day 1-based, hour 0 to 23.
struct TimeSpanDataDay {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;

  void Fields(engine::FieldVisitor& v) {
    v("year", year);
    v("month", month);
    v("day", day);
    v("hour", hour);
    v("minute", minute);
    v("second", second);
  }
};
