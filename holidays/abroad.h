// Holidays and festivals of other countries on a date: fixed rules relative to
// Easter, the full moon and weekdays of a month. Each entry is a country and a
// text; the day view writes it as two lines (AbroadLines).
#pragma once

#include <vector>

#include "core/dates.h"
#include "core/text.h"
#include "holidays/weekday_rules.h"

namespace holidays {

struct AbroadEntry {
  core::Text country;  // without the colon
  core::Text text;     // with its four leading spaces
  bool operator==(const AbroadEntry&) const = default;
};

inline constexpr const char* kLegalHolidayText = "    Gesetzlicher Feiertag";
inline constexpr const char* kOptionalHolidayText = "    Fakultativer Feiertag";

// `anchors` must be those of the date's year.
std::vector<AbroadEntry> HolidaysAbroad(const core::PackedDate& date, const YearAnchors& anchors);
std::vector<AbroadEntry> HolidaysAbroad(const core::PackedDate& date);

// The view lines of the entries: header = highlight colour byte, country, ":",
// text colour byte; then the text line. Colour bytes are 0-15.
std::vector<core::Text> AbroadLines(const std::vector<AbroadEntry>& entries, char highlight_colour,
                                    char text_colour);

}  // namespace holidays
