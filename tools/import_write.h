// chronik import's writer. An import owns only what it makes in its output
// folder: its five files (occupations-, persons-, events-, feasts-imported.tsv
// and sayings.tsv) and the copies of our own .tsv files. Those are replaced;
// any other .tsv there stays and is named in the report. The imported rows
// are written in code page 437, each within the limits of the stored form, so
// the folder always builds; a row that does not fit is counted and left out.
#pragma once

#include <string>

#include "tools/chronicle_import.h"
#include "tools/chronicle_source.h"
#include "tools/import_batch.h"

namespace tools {

// Creates out_folder when missing, clears what an import made there and
// copies our .tsv files of project_data ("" for none) byte for byte. Fails
// when a copy fails; what stays goes into report's lines.
[[nodiscard]] base::Status PrepareImportFolder(const std::string& out_folder,
                                               const std::string& project_data,
                                               ImportReport* report);

// The source rows the batch adds to ours: candidates become persons (with an
// occupation word of their own when ours lacks it), events and feast titles
// rows; what would not build is counted as skipped in the batch.
ChronicleSource StoredRows(const ChronicleSource& ours, ImportBatch* batch);

// Writes the non-empty kinds of imported as the import's files and reports
// the counts written. Fails when a file fails.
[[nodiscard]] base::Status WriteImportedRows(platform::DosFileLayer& files,
                                             const std::string& out_folder,
                                             const ChronicleSource& imported, ImportReport* report);

}  // namespace tools
