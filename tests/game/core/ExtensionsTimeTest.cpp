/*
 * Converts between a DateTime with milliseconds and a record of plain calendar fields, in both
 * directions: a leap-day moment must come back cut to the whole second, and fields that name no
 * real moment must throw.
 */
#include "game/core/ExtensionsTime.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace std::chrono;

TEST(ExtensionsTime, CalendarFieldsRoundTripAndDropSubSeconds) {
  DateTime moment = DateTime(local_days(2024y / February / 29) + 23h + 59min + 58s + 750ms);
  TimeSpanDataDay fields = ExtensionsTime::ToTimeSpanData(moment);
  EXPECT_EQ(fields.year, 2024);
  EXPECT_EQ(fields.month, 2);
  EXPECT_EQ(fields.day, 29);
  EXPECT_EQ(fields.hour, 23);
  EXPECT_EQ(fields.minute, 59);
  EXPECT_EQ(fields.second, 58);
  EXPECT_EQ(ExtensionsTime::ToDateTime(fields), floor<seconds>(moment));
}

TEST(ExtensionsTime, OutOfRangeFieldsAreRejected) {
  // Each row spoils one field: 2023 has no February 29, and 40000 is past 32767, the largest
  // std::chrono::year.
  const TimeSpanDataDay bad[] = {
      {2023, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {2024, 0, 1, 0, 0, 0},
      {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, -1},
      {40000, 1, 1, 0, 0, 0},
  };
  for (const TimeSpanDataDay& fields : bad) {
    EXPECT_THROW(ExtensionsTime::ToDateTime(fields), std::invalid_argument) << fields.year << "-" << fields.month;
  }
}
