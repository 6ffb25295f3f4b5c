// A date given on kalvora's command line: YYYY-MM-DD or DD.MM.YYYY within the
// browser's years 1583 to 2299. A text of the right form whose year lies
// outside gets the range message, whatever the calendar says of its day.
#pragma once

#include <optional>
#include <string>

#include "core/dates.h"

namespace apps {

// The date, or nothing with *error set to the German message (without the
// program's name).
std::optional<core::PackedDate> DateArgument(const std::string& text, std::string* error);

}  // namespace apps
