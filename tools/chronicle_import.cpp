#include "tools/chronicle_import.h"

#include <filesystem>
#include <utility>

#include "tools/import_batch.h"
#include "tools/import_merge.h"
#include "tools/import_read_calendars.h"
#include "tools/import_read_fortunes.h"
#include "tools/import_read_gcal.h"
#include "tools/import_read_ours.h"
#include "tools/import_write.h"
#include "tools/source_tsv.h"

namespace tools {
namespace {

// One report line per kind: the rows taken per file, then the rows left out
// with their reasons.
void Summarise(const std::string& what, const Counter& counter, ImportReport* report) {
  std::string line = what + ": übernommen";
  int total = 0;
  for (const auto& [file, count] : counter.taken) {
    line += " " + file + " " + std::to_string(count) + ",";
    total += count;
  }
  line += " zusammen " + std::to_string(total);
  int skipped = 0;
  std::string reasons;
  for (const auto& [reason, count] : counter.skipped.reasons) {
    reasons += "; " + reason + " " + std::to_string(count);
    skipped += count;
  }
  report->lines.push_back(line + "; ausgelassen " + std::to_string(skipped) + reasons);
}

// Reads every source, merges, and writes; the report gets its lines in the
// order the steps run.
base::Status RunImport(platform::DosFileLayer& files, const std::string& out_folder,
                       const ImportOptions& options, ImportReport* report) {
  const std::filesystem::path root(options.system_root);
  const ChronicleSource ours = ReadOurSources(options.project_data, &report->lines);
  ImportBatch batch;
  if (!options.sayings_only) {
    ReadCalendarFiles(root, &batch, &report->lines);
    ReadGcalFiles(root, &batch, &report->lines);
    MergeWithOurs(ours, &batch, &report->lines);
  }
  ReadFortuneFiles(root, &batch, &report->lines);

  base::Status status = PrepareImportFolder(out_folder, options.project_data, report);
  if (status.ok()) {
    DropEventsWeTell(ours, &batch);
    DropFeastsOnTakenDays(ours, &batch);
    status = WriteImportedRows(files, out_folder, StoredRows(ours, &batch), report);
  }
  if (!options.sayings_only) {
    Summarise("Personen", batch.persons_count, report);
    Summarise("Ereignisse", batch.events_count, report);
    Summarise("Feste", batch.feasts_count, report);
  }
  Summarise("Sprüche", batch.sayings_count, report);
  return status;
}

}  // namespace

ImportReport ImportChronicle(platform::DosFileLayer& files, const std::string& out_folder,
                             const ImportOptions& options) {
  ImportReport report;
  report.status = RunImport(files, out_folder, options, &report);
  std::string text;
  for (const std::string& line : report.lines) text += line + "\n";
  // A report that cannot be written fails the import, unless it failed before.
  base::Status written = WriteTextFile(files, out_folder + "/import-report.txt", text);
  if (report.status.ok()) report.status = std::move(written);
  return report;
}

}  // namespace tools
