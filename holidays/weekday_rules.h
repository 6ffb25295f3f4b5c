// Easter, the first Sunday of Advent and the weekday rules the feast tables are
// written in. Weekdays here run Monday = 1 ... Sunday = 7.
#pragma once

#include "core/dates.h"

namespace holidays {

using core::DayNumber;

constexpr int kMonday = 1, kTuesday = 2, kWednesday = 3, kThursday = 4, kFriday = 5, kSaturday = 6,
              kSunday = 7;

// Monday = 1 ... Sunday = 7 of a day number.
int IsoWeekday(DayNumber n);

// Easter Sunday by Gauss's rule, for the years 1583-2299.
DayNumber EasterSunday(int year);
DayNumber FirstAdventSunday(int year);
// The first day on or after day.month.year that falls on weekday.
DayNumber FirstWeekdayOnOrAfter(int weekday, int day, int month, int year);
// The n-th weekday of the month; n = 0 gives the last one.
DayNumber NthWeekdayOfMonth(int n, int weekday, int month, int year);

// Easter and Advent of one year, computed once per shown year.
struct YearAnchors {
  int year = 0;
  DayNumber easter = 0;
  DayNumber advent = 0;
  static YearAnchors Of(int year);
};

}  // namespace holidays
