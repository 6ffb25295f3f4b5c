#include "holidays/weekday_rules.h"

namespace holidays {

using core::PackedDate;
using core::ToDayNumber;
using core::WeekdayOf;

int IsoWeekday(DayNumber n) {
  int w = WeekdayOf(n);
  if (w <= 1) w += 7;
  return w - 1;
}

DayNumber EasterSunday(int year) {
  // M and N for the centuries 15 ... 22.
  static constexpr int kM[] = {22, 22, 23, 23, 24, 24, 24, 25};
  static constexpr int kN[] = {2, 2, 3, 4, 5, 5, 6, 0};
  int century = year / 100;
  if (century < 15) century = 15;
  if (century > 22) century = 22;
  int a = year % 19, b = year % 4, c = year % 7;
  int d = (19 * a + kM[century - 15]) % 30;
  int e = (2 * b + 4 * c + 6 * d + kN[century - 15]) % 7;
  int s = 22 + d + e;
  int month = 3, day = s;
  if (s > 31) {
    month = 4, day = s - 31;
    if (day == 26)
      day = 19;
    else if (e == 6 && d == 28 && a > 10)
      day = 18;
  }
  return ToDayNumber(PackedDate::Of(year, month, day));
}

DayNumber FirstAdventSunday(int year) {
  DayNumber christmas = ToDayNumber(PackedDate::Of(year, 12, 25));
  int w = IsoWeekday(christmas);
  int k = w == kSunday ? 8 : w == kSaturday ? 7 : w + 1;
  return christmas - (20 + k);
}

DayNumber FirstWeekdayOnOrAfter(int weekday, int day, int month, int year) {
  DayNumber d0 = ToDayNumber(PackedDate::Of(year, month, day));
  int w0 = IsoWeekday(d0);
  return d0 + (weekday >= w0 ? weekday - w0 : weekday - w0 + 7);
}

DayNumber NthWeekdayOfMonth(int n, int weekday, int month, int year) {
  DayNumber d1 = ToDayNumber(PackedDate::Of(year, month, 1));
  int w1 = IsoWeekday(d1);
  DayNumber first = d1 + (weekday >= w1 ? weekday - w1 : weekday - w1 + 7);
  if (n >= 1) return first + 7 * (n - 1);
  int days = core::DaysInMonth(PackedDate::Of(year, month, 1));
  return first + 28 < d1 + days ? first + 28 : first + 21;
}

YearAnchors YearAnchors::Of(int year) {
  return {year, EasterSunday(year), FirstAdventSunday(year)};
}

}  // namespace holidays
