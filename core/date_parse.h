// Dates typed on the command line: YYYY-MM-DD or DD.MM.YYYY.
#pragma once

#include <optional>
#include <string_view>

#include "core/dates.h"

namespace core {

// The date when the text has one of the two forms and names a real calendar day
// (IsValidDate); nothing otherwise.
std::optional<PackedDate> ParseDate(std::string_view text);
// YYYY-MM-DD.
std::string IsoDateText(const PackedDate& date);

}  // namespace core
