// chronik import's reader of the installed German fortune files
// (usr/share/games/fortunes/de under the system root, the .u8 form first):
// the files of the cheerful style and those of the thoughtful style are
// curated into up to 366 sayings each, one per day of a leap year. The
// number found and the days filled are reported as lines per style.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/import_batch.h"

namespace tools {

void ReadFortuneFiles(const std::filesystem::path& root, ImportBatch* batch,
                      std::vector<std::string>* report_lines);

}  // namespace tools
