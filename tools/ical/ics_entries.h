// Personal events exchanged as iCalendar files.
//
// Reading: every VEVENT becomes one entry: the date from DTSTART (its first
// date; yearly recurring events such as birthdays are one entry at that date),
// the name from SUMMARY (cut to 30 characters), the three text lines from
// DESCRIPTION (its own line breaks first, then wrapped at blanks to 59
// characters; what does not fit three lines is dropped and reported). Texts are
// converted from UTF-8 to code page 437. A file that is not well formed is
// refused as a whole with the number of the line where it went wrong.
//
// Writing: every entry becomes a yearly all-day event (DTSTART;VALUE=DATE,
// RRULE:FREQ=YEARLY) with its name as SUMMARY and its non-empty lines joined by
// line breaks as DESCRIPTION; reading such a file gives the entries back.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates.h"
#include "core/text.h"

namespace tools {

struct IcsEntry {
  core::PackedDate date;
  core::Text name;                    // at most 30 characters, code page 437
  std::array<core::Text, 3> lines{};  // at most 59 characters each
  std::uint32_t entry_number = 0;     // when writing: makes the event's UID
  bool operator==(const IcsEntry& other) const {
    return date == other.date && name == other.name && lines == other.lines;
  }
};

struct IcsReadResult {
  bool ok = false;
  std::string error;  // "line N: what is wrong" when !ok
  std::vector<IcsEntry> entries;
  std::vector<std::string> notes;  // events skipped or shortened, with their line
};

IcsReadResult ReadIcs(std::string_view content);
std::string WriteIcs(const std::vector<IcsEntry>& entries);

// Wraps a text at blanks into lines of at most `width` characters.
std::vector<core::Text> WrapAtBlanks(std::string_view text, std::size_t width);

}  // namespace tools
