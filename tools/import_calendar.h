// Readers of the date files installed on the user's machine, for the
// importer: the line-per-date calendar files (MM/DD<TAB>text, continuation
// lines starting with a blank or tab, C-style comments and preprocessor lines)
// and the gcal date files ("** MM DD 99 99 00 text (YYYY)"). Only fixed dates
// are taken: a month with a day, or a month alone; moveable dates (Easter+N,
// weekday rules, "*" days) are counted and left out. Texts stay UTF-8.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace tools {

struct DatedLine {
  int month = 0;
  int day = 0;  // 0 when the file gives the month only
  std::string text;
  int line = 0;
};

struct SkipCounts {
  std::map<std::string, int> reasons;  // reason -> count
  void Add(const std::string& reason, int count = 1) { reasons[reason] += count; }
};

std::vector<DatedLine> ParseCalendarText(const std::string& text, SkipCounts* skipped);
std::vector<DatedLine> ParseGcalText(const std::string& text, SkipCounts* skipped);

// Text as UTF-8: valid UTF-8 stays, anything else is read as Latin-1.
std::string AsUtf8(const std::string& bytes);

// Splits a trailing ", YYYY" (or " (YYYY)") off text; false when there is none.
bool SplitTrailingYear(std::string* text, int* year);

}  // namespace tools
