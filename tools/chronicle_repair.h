// Rebuilding an indexed chronicle set from its data file, for a set that was
// not closed properly (its index may not match its data) or whose index is
// damaged. The data file is read whole through the file layer and its
// chains with store/var_records:
//   - every record of the file counts, also beyond the header's count (a
//     writer that was stopped never wrote its header);
//   - a record whose byte 0 is 1 is a continuation section, any other record
//     with a data count is the first section of a variable record;
//   - a first section whose chain reads whole, whose byte 0 agrees with the
//     size read and which decodes is kept; every
//     other record (old free records, orphan sections of an interrupted add,
//     records that do not decode) goes on a new free chain.
// The indexes are then built afresh from the kept records, the in-use mark is
// cleared, and the old data and index files are kept beside the new ones as
// NAME.DAT.old and NAME.IX.old, or, when an earlier repair's backups are
// there, under the first free number (NAME.DAT.old2, NAME.IX.old2, ...): no
// backup is ever replaced. The new set is built as NAME-repair first; a
// failed read, write or rename puts the old files back and removes
// NAME-repair, so the set and every earlier backup stay as they were.
#pragma once

#include <string>
#include <vector>

#include "base/status.h"
#include "platform/machine.h"
#include "tools/progress.h"

namespace tools {

struct RepairReport {
  // Failed until the repair is done; then why it failed, when it did.
  base::Status status = base::Status::IoError("");
  std::vector<std::string> notes;  // what was found and done, UTF-8
};

// set_name: "Kalvora1", "Kalvora5", "Kalvora6", "Kalvora7" or "Kalvora8"
// (any case), read and written through the machine's files under the write
// lock of its locks. The caller has started the engine (ToolEngine) on the
// same files.
RepairReport RepairSet(const platform::Machine& machine, const std::string& folder,
                       const std::string& set_name, Progress& progress);

}  // namespace tools
