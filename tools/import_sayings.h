// Sayings of the day from installed fortune files: entries separated by lines
// holding only "%", the author on a line "<tabs>-- Author[, work]" after the
// text (lines after it tell the occasion and stay with the author); a
// dictionary's "-> Word" cross-references are removed from the text.
// Curating keeps an entry only when it is one thought (joined to one line),
// holds no crude word of our list, maps to code page 437 and fits its 108-byte
// record as "text@author". The kept ones are spread evenly over the 366 days.
#pragma once

#include <string>
#include <vector>

#include "tools/chronicle_source.h"
#include "tools/import_calendar.h"

namespace tools {

struct FortuneEntry {
  std::string text;    // UTF-8, one line
  std::string author;  // UTF-8, "" when none
};

std::vector<FortuneEntry> ParseFortunes(const std::string& text);

// Code page 437 text and author when the entry passes, else false with the
// reason counted in *skipped.
bool CurateSaying(const FortuneEntry& entry, core::Text* text, core::Text* author,
                  SkipCounts* skipped);

// Picks up to 366 of the candidates (in their order, evenly spread) and gives
// them the days of a leap year in order, 01-01 ... 12-31.
std::vector<SourceSaying> AssignDays(
    const std::vector<std::pair<core::Text, core::Text>>& candidates, int style);

}  // namespace tools
