#include "core/dates.h"

#include <cmath>

#include "platform/clock.h"

namespace core {

const PackedDate kEarliestDate{4, 15, 83, 1, 1};
const PackedDate kLatestDate{4, 99, 99, 12, 31};

namespace {
double Int(double x) {
  return std::trunc(x);
}

void MarkClamped(bool* clamped) {
  if (clamped) *clamped = true;
}
}  // namespace

PackedDate PackedDate::Of(int full_year, int month, int day) {
  return {4, static_cast<std::uint8_t>(full_year / 100), static_cast<std::uint8_t>(full_year % 100),
          static_cast<std::uint8_t>(month), static_cast<std::uint8_t>(day)};
}

std::strong_ordering PackedDate::operator<=>(const PackedDate& other) const {
  if (empty() || other.empty()) return length <=> other.length;
  if (auto c = century <=> other.century; c != 0) return c;
  if (auto c = year <=> other.year; c != 0) return c;
  if (auto c = month <=> other.month; c != 0) return c;
  return day <=> other.day;
}

PackedDate Today() {
  platform::CivilDate d = platform::SystemDate();
  return PackedDate::Of(d.year, d.month, d.day);
}

int YearOf(const PackedDate& date) {
  return 100 * date.century + date.year;
}

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool IsValidDate(const PackedDate& date, bool up_to_2099) {
  if (date.empty()) return false;
  if (YearOf(date) < 1583) return false;
  if (date.day < 1 || date.day > 31 || date.month < 1 || date.month > 12) return false;
  if (up_to_2099 && date.century > 20) return false;
  if ((date.month == 4 || date.month == 6 || date.month == 9 || date.month == 11) && date.day == 31)
    return false;
  if (date.month == 2) {
    if (date.day > 29) return false;
    if (date.day == 29) {
      bool leap = date.year == 0 ? date.century % 4 == 0 : date.year % 4 == 0;
      if (!leap) return false;
    }
  }
  return true;
}

DayNumber RawDayNumber(int year, int month, int day) {
  double y = year, m = month, d = day;
  double s = 365 * y + 31 * (m - 1) + d;
  double c;
  if (m < 3)
    c = Int((y - 1) / 4) - Int(0.75 * (Int((y - 1) / 100) + 1));
  else
    c = Int(y / 4) - Int(0.75 * (Int(y / 100) + 1)) - Int(0.4 * m + 2.3);
  return static_cast<DayNumber>(s + Int(c));
}

DayNumber ToDayNumber(const PackedDate& date, bool* clamped) {
  if (date.empty()) return 0;
  if (date > kLatestDate) {
    MarkClamped(clamped);
    return kLatestDayNumber;
  }
  if (date < kEarliestDate) {
    MarkClamped(clamped);
    return kEarliestDayNumber;
  }
  return RawDayNumber(YearOf(date), date.month, date.day);
}

PackedDate FromDayNumber(DayNumber n, bool* clamped) {
  if (n == 0) return kEmptyDate;
  if (n > kLatestDayNumber) {
    MarkClamped(clamped);
    return kLatestDate;
  }
  if (n < kEarliestDayNumber) {
    MarkClamped(clamped);
    return kEarliestDate;
  }
  double y = 1, r = n - 366.0, q;
  q = Int(r / 146097), y += 400 * q, r -= 146097 * q;
  q = Int(r / 36524), q = q > 3 ? 3 : q, y += 100 * q, r -= 36524 * q;
  q = Int(r / 1461), y += 4 * q, r -= 1461 * q;
  q = Int(r / 365), q = q > 3 ? 3 : q, y += q, r = r - 365 * q + 1;
  int year = static_cast<int>(y);
  double l = IsLeapYear(year) ? 1 : 0;
  double m, d;
  if (r > 59 + l) {
    m = Int((r - 60 - l) / 30.6 + 3.014);
    d = r - 31 * (m - 1) + Int(0.4 * m + 2.3) - l;
  } else if (r > 31) {
    m = 2, d = r - 31;
  } else {
    m = 1, d = r;
  }
  return PackedDate::Of(year, static_cast<int>(m), static_cast<int>(d));
}

int WeekdayOf(DayNumber n) {
  return n - 7 * (n / 7);
}

int WeekOfYear(const PackedDate& date) {
  DayNumber n = ToDayNumber(date);
  int w = WeekdayOf(n);
  if (w == 0) w = 7;
  DayNumber a = n - w + 1;
  DayNumber n1 = ToDayNumber(PackedDate::Of(YearOf(date), 1, 1));
  int w1 = WeekdayOf(n1);
  if (w1 == 0) w1 = 7;
  DayNumber b = n1 - w1 + 1;
  int k = (a - b) / 7 + 1;
  if (w1 > 5) {
    --k;
    if (k == 0) k = 53;
  } else if (k == 53) {
    k = 1;
  }
  return k;
}

int DayOfYear(const PackedDate& date) {
  return ToDayNumber(date) - ToDayNumber(PackedDate::Of(YearOf(date), 1, 1)) + 1;
}

Text WeekOfYearText(const PackedDate& date) {
  return std::to_string(WeekOfYear(date));
}

Text DayOfYearText(const PackedDate& date) {
  Text t = std::to_string(DayOfYear(date));
  while (t.size() < 3) t.insert(t.begin(), ' ');
  return t;
}

int DaysInMonth(const PackedDate& date) {
  switch (date.month) {
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    case 2:
      return IsLeapYear(YearOf(date)) ? 29 : 28;
    default:
      return 31;
  }
}

std::string EncodePackedDate(const PackedDate& date) {
  std::string out(5, '\0');
  out[0] = static_cast<char>(date.length);
  out[1] = static_cast<char>(date.century);
  out[2] = static_cast<char>(date.year);
  out[3] = static_cast<char>(date.month);
  out[4] = static_cast<char>(date.day);
  return out;
}

bool DecodePackedDate(const unsigned char* bytes, PackedDate* date) {
  if (bytes[0] != 0 && bytes[0] != 4) return false;
  *date = {bytes[0], bytes[1], bytes[2], bytes[3], bytes[4]};
  if (date->length == 0) *date = kEmptyDate;
  return true;
}

}  // namespace core
