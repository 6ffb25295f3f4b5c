#include "store/chronicle_keys.h"

namespace store {
namespace {
char Byte(int value) {
  return static_cast<char>(static_cast<unsigned char>(value));
}
}  // namespace

std::string DayKey(const core::PackedDate& date) {
  if (date.month == 0 || date.day == 0) return "cccc";
  int reversed_year = 9999 - (100 * date.century + date.year);
  if (reversed_year < 0) reversed_year = 0;
  return {Byte(date.month), Byte(date.day), Byte(reversed_year / 100), Byte(reversed_year % 100)};
}

std::string DayYearKey(const core::PackedDate& date) {
  return {Byte(date.month), Byte(date.day), Byte(date.century), Byte(date.year)};
}

std::string MonthDayKey(const core::PackedDate& date) {
  return {Byte(date.month), Byte(date.day)};
}

std::string FirstDayKeyOf(int month, int day) {
  return DayKey(core::PackedDate::Of(9999, month, day));
}

}  // namespace store
