#include "tools/import_batch.h"

#include <system_error>
#include <utility>

#include "tools/source_tsv.h"

namespace tools {

bool ReadIfThere(const std::filesystem::path& path, std::string* text) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  base::StatusOr<std::string> read = ReadTextFile(path.string());
  if (!read.ok()) return false;
  *text = std::move(read).value();
  return true;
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
