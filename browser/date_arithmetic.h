// The arithmetic behind the date dialogs: the date a number of days after a
// date, the days between two dates, the browser's completion of typed date
// digits, and the go-to-date validity rule.
#pragma once

#include <optional>
#include <string_view>

#include "core/dates.h"
#include "core/text.h"

namespace browser {

// FromDayNumber(ToDayNumber(date) + days), clamped to the calendar; both set
// *clamped (if given) when a date stopped at an end of it.
core::PackedDate AddDays(const core::PackedDate& date, std::int32_t days, bool* clamped = nullptr);
std::int32_t DaysBetween(const core::PackedDate& from, const core::PackedDate& to,
                         bool* clamped = nullptr);

// The browser's date field: up to 8 digits typed as DDMMYYYY (blanks allowed),
// completed with today's date: two digits take today's month and year, four
// take today's year; from six characters on a year below 100 becomes 20YY up to
// 20 and 19YY above; a blank first digit of day or month becomes "0". The
// completed digits are returned in `digits`; the empty text gives the empty date.
core::PackedDate CompleteBrowserDate(std::string_view typed, const core::PackedDate& today,
                                     core::Text* digits = nullptr);

// A date the go-to-date dialog accepts: a real calendar date from 1583 to 2099.
bool GoToDateAccepts(const core::PackedDate& date);

// "+" or "-" and the absolute value right-aligned in 6, as the dialog shows a day count.
core::Text SignedDaysText(std::int32_t days);

}  // namespace browser
