// chronik import's reader of the installed gcal date files (usr/share/gcal
// under the system root: lives1 ... lives6, gdead). They give persons only:
// the name, the date, the place of "(Place, YYYY)" when the line names none,
// and an occupation translated from the line's words; English events are
// counted and left out. A file that is not installed is reported as a line.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/import_batch.h"

namespace tools {

void ReadGcalFiles(const std::filesystem::path& root, ImportBatch* batch,
                   std::vector<std::string>* report_lines);

}  // namespace tools
