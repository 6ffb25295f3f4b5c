// Index keys of the chronicle sets, built from a date (century c, year y,
// month m, day t). All keys are byte strings compared byte by byte.
//
//   DayKey       4 bytes  m, t, r div 100, r mod 100 with r = 9999 - (100c + y);
//                         "cccc" when m or t is 0. Within a day the latest year
//                         sorts first; "cccc" sorts after every real day.
//   DayYearKey   4 bytes  m, t, c, y. Within a day the earliest year sorts first.
//   MonthDayKey  2 bytes  m, t.
//
// The entry-number key of personal events is core::LongKey.
#pragma once

#include <string>

#include "core/dates.h"

namespace store {

std::string DayKey(const core::PackedDate& date);
std::string DayYearKey(const core::PackedDate& date);
std::string MonthDayKey(const core::PackedDate& date);

// The smallest DayKey of a day: the key of the day in year 9999 (m, t, 0, 0).
std::string FirstDayKeyOf(int month, int day);

}  // namespace store
