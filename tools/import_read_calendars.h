// chronik import's reader of the installed calendar files
// (usr/share/calendar under the system root):
//   - the German files (de_DE: musik, literatur, wissenschaft, kirche,
//     geschichte) give persons with the file's occupation word, German events,
//     and from kirche the titles of church feasts on fixed days;
//   - the holiday files (de_DE and de_AT calendar.feiertag) give feast titles;
//   - the English files (birthday, music, computer) give persons only, their
//     occupation translated from the line's words; English events are counted
//     and left out.
// A file that is not installed is reported as a line and skipped.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/import_batch.h"

namespace tools {

void ReadCalendarFiles(const std::filesystem::path& root, ImportBatch* batch,
                       std::vector<std::string>* report_lines);

}  // namespace tools
