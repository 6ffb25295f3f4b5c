#include "browser/date_arithmetic.h"

#include <cstdlib>

#include "core/names.h"

namespace browser {

using core::PackedDate;
using core::Text;

PackedDate AddDays(const PackedDate& date, std::int32_t days, bool* clamped) {
  return core::FromDayNumber(core::ToDayNumber(date, clamped) + days, clamped);
}

std::int32_t DaysBetween(const PackedDate& from, const PackedDate& to, bool* clamped) {
  return core::ToDayNumber(to, clamped) - core::ToDayNumber(from, clamped);
}

PackedDate CompleteBrowserDate(std::string_view typed, const PackedDate& today, Text* digits) {
  Text t(typed);
  std::size_t lead = 0;
  while (lead < t.size() && t[lead] == ' ') ++lead;
  t.erase(0, lead);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  if (t.empty()) {
    if (digits) digits->clear();
    return core::kEmptyDate;
  }
  const Text now = core::DateDigits(today);
  if (t.size() == 2)
    t += now.substr(2, 6);
  else if (t.size() == 4)
    t += now.substr(4, 4);
  if (t.size() >= 6) {
    Text day = t.substr(0, 2), month = t.substr(2, 2), year = t.substr(4, 4);
    int y = std::atoi(year.c_str());
    if (y < 100) y += y <= 20 ? 2000 : 1900;
    year = std::to_string(y);
    while (year.size() < 4) year.insert(year.begin(), '0');
    if (day[0] == ' ') day[0] = '0';
    if (month[0] == ' ') month[0] = '0';
    t = day + month + year;
  }
  if (digits) *digits = t;
  return core::DateFromDigits(t);
}

bool GoToDateAccepts(const PackedDate& date) {
  return core::IsValidDate(date, true);
}

Text SignedDaysText(std::int32_t days) {
  Text value = std::to_string(std::abs(days));
  while (value.size() < 6) value.insert(value.begin(), ' ');
  return Text(days > 0 ? "+" : "-") + value;
}

}  // namespace browser
