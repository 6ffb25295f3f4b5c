// The date model: PackedDate, the compact stored form, and DayNumber, the serial
// Gregorian day count all arithmetic is done on.
//
// PackedDate, as stored (a length-prefixed string):
//   offset 0  length      4, or 0 for the empty date
//   offset 1  century     year div 100 (0-99)
//   offset 2  year        year mod 100 (0-99)
//   offset 3  month       1-12, 0 = not given
//   offset 4  day         1-31, 0 = not given
// Comparing the stored bytes (then the lengths) orders dates chronologically.
//
// Day counts are clamped to 1583-01-01 ... 9999-12-31. The conversions tell the
// caller when they clamp, so that a dialog can signal it (ShortBeep,
// core/signals.h); the date model itself makes no sound.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include "core/text.h"

namespace core {

struct PackedDate {
  std::uint8_t length = 0;
  std::uint8_t century = 0;
  std::uint8_t year = 0;
  std::uint8_t month = 0;
  std::uint8_t day = 0;

  static PackedDate Of(int full_year, int month, int day);
  bool empty() const { return length == 0; }
  // Byte-string order: the empty date first, then by century, year, month, day.
  std::strong_ordering operator<=>(const PackedDate& other) const;
  bool operator==(const PackedDate& other) const = default;
};

using DayNumber = std::int32_t;

constexpr PackedDate kEmptyDate{};
extern const PackedDate kEarliestDate;  // 1583-01-01
extern const PackedDate kLatestDate;    // 9999-12-31
constexpr DayNumber kEarliestDayNumber = 578179;
constexpr DayNumber kLatestDayNumber = 3652424;

PackedDate Today();
int YearOf(const PackedDate& date);
bool IsLeapYear(int year);
bool IsValidDate(const PackedDate& date, bool up_to_2099);
// The day count without clamping; callers make sure the date counts.
DayNumber RawDayNumber(int year, int month, int day);
// Both clamp to the calendar's ends and then set *clamped (if given); the empty
// date and day 0 stand for each other.
DayNumber ToDayNumber(const PackedDate& date, bool* clamped = nullptr);
PackedDate FromDayNumber(DayNumber n, bool* clamped = nullptr);
int WeekdayOf(DayNumber n);  // 0 = Saturday ... 6 = Friday
int WeekOfYear(const PackedDate& date);
int DayOfYear(const PackedDate& date);
Text WeekOfYearText(const PackedDate& date);
Text DayOfYearText(const PackedDate& date);  // 3 characters, right-aligned
int DaysInMonth(const PackedDate& date);

// The stored form: 5 bytes, length first; and back (false for a length other than 0 or 4).
std::string EncodePackedDate(const PackedDate& date);
bool DecodePackedDate(const unsigned char* bytes, PackedDate* date);

}  // namespace core
