// One almanac line a day: the calendar facts of a date as the browser's day
// sheet shows them, for the batch listing of the browser.
#pragma once

#include <string>

#include "core/dates.h"
#include "holidays/feasts.h"

namespace holidays {

// The first and last day the browser shows.
extern const core::PackedDate kBrowserFirstDate;  // 1583-01-01
extern const core::PackedDate kBrowserLastDate;   // 2299-12-31

// Appends the day's tab-separated line (UTF-8, ending in a newline):
// ISO date, weekday number (0 = Saturday), weekday name, day number, week of the
// year, day of the year, moon phase class, short phase name, zodiac index, zodiac
// name, feast name, legal flag.
void AppendAlmanacLine(const core::PackedDate& date, const YearAnchors& anchors, Country country,
                       Confession confession, std::string& out);

// The whole listing from `from` to `to` inclusive.
std::string AlmanacListing(const core::PackedDate& from, const core::PackedDate& to,
                           Country country, Confession confession);

// The holiday-abroad lines of a day, UTF-8, one a line, without colour bytes.
std::string AbroadListing(const core::PackedDate& date);

}  // namespace holidays
