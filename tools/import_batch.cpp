#include "tools/import_batch.h"

#include <system_error>
#include <utility>

#include "tools/source_tsv.h"

namespace tools {

base::Status ReadInstalledFile(const std::filesystem::path& path, std::string* text) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found)
    return base::Status::NotFound("nicht installiert");
  const base::Status unreadable = base::Status::IoError("lässt sich nicht lesen");
  if (!std::filesystem::is_regular_file(status)) return unreadable;
  base::StatusOr<std::string> read = ReadTextFile(path.string());
  if (!read.ok()) return unreadable;
  *text = std::move(read).value();
  return {};
}

bool TakeEnglishPerson(const std::string& body, ImportBatch* batch, PersonLine* person) {
  const LineVerdict verdict = ParseEnglishPersonLine(body, person);
  if (verdict == LineVerdict::kNotAPerson) {
    batch->events_count.skipped.Add("englisches Ereignis (nicht übernommen)");
    return false;
  }
  if (verdict != LineVerdict::kPerson) {
    batch->persons_count.skipped.Add("Name in einer unbekannten Form");
    return false;
  }
  return true;
}

}  // namespace tools
