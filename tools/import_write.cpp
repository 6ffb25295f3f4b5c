#include "tools/import_write.h"

#include <filesystem>
#include <iterator>
#include <set>
#include <system_error>
#include <utility>

#include "base/cp437.h"
#include "core/packed_text.h"
#include "tools/chronicle_compile.h"
#include "tools/import_persons.h"
#include "tools/source_tsv.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

// Converts to code page 437 and checks the stored limits; false (and the reason
// counted) when the row would not build.
bool Fits(const std::string& utf8, std::size_t max_packed, core::Text* out, SkipCounts* skipped,
          const char* what) {
  std::size_t unmapped = 0;
  *out = base::Utf8ToCp437(utf8, &unmapped);
  if (unmapped != 0)
    return skipped->Add(std::string(what) + " mit Zeichen außerhalb der Codepage 437"), false;
  if (!core::PackRoundTrips(*out) || core::PackedSize(*out) > max_packed)
    return skipped->Add(std::string(what) + " zu lang"), false;
  return true;
}

// The files an import makes beside the copies of ours.
constexpr const char* kImportedFiles[] = {"occupations-imported.tsv", "persons-imported.tsv",
                                          "events-imported.tsv", "feasts-imported.tsv",
                                          "sayings.tsv"};

// The occupation entry of a new word, its categories ("3,11") from the
// installed line or else from our table of words.
SourceOccupation NewOccupation(const core::Text& word, const std::string& utf8_word,
                               const std::map<std::string, std::string>& new_occupations) {
  SourceOccupation entry;
  entry.word = word;
  auto known = new_occupations.find(utf8_word);
  std::string categories =
      known != new_occupations.end() ? known->second : CategoriesOfOccupation(utf8_word);
  for (std::size_t at = 0; at < categories.size();) {
    std::size_t comma = categories.find(',', at);
    int number = std::stoi(categories.substr(at, comma - at));
    entry.categories[static_cast<std::size_t>(number - 1)] = true;
    at = comma == std::string::npos ? categories.size() : comma + 1;
  }
  return entry;
}

}  // namespace

base::Status PrepareImportFolder(const std::string& out_folder, const std::string& project_data,
                                 ImportReport* report) {
  std::error_code error;
  fs::create_directories(out_folder, error);
  // Only what an import writes is cleared: the files it makes and the copies
  // of ours. Any other .tsv there is the user's and stays (and is named).
  std::set<std::string> import_made(std::begin(kImportedFiles), std::end(kImportedFiles));
  if (!project_data.empty())
    for (const fs::directory_entry& entry : fs::directory_iterator(project_data, error))
      if (entry.path().extension() == ".tsv") import_made.insert(entry.path().filename().string());
  for (const fs::directory_entry& entry : fs::directory_iterator(out_folder, error)) {
    if (entry.path().extension() != ".tsv") continue;
    if (import_made.count(entry.path().filename().string()) != 0 && !fs::is_symlink(entry.path()))
      fs::remove(entry.path(), error);
    else
      report->lines.push_back("nicht von chronik import, bleibt: " + entry.path().string());
  }

  // Our own files, byte for byte.
  if (!project_data.empty()) {
    for (const fs::directory_entry& entry : fs::directory_iterator(project_data, error)) {
      if (entry.path().extension() != ".tsv") continue;
      fs::copy_file(entry.path(), fs::path(out_folder) / entry.path().filename(),
                    fs::copy_options::overwrite_existing, error);
      if (error) return base::Status::IoError(entry.path().string() + " lässt sich nicht kopieren");
    }
  }
  return {};
}

ChronicleSource StoredRows(const ChronicleSource& ours, ImportBatch* batch) {
  ChronicleSource imported;
  std::set<core::Text> occupation_words;
  for (const SourceOccupation& occupation : ours.occupations)
    occupation_words.insert(occupation.word);
  SkipCounts* persons_skipped = &batch->persons_count.skipped;
  for (const Candidate& candidate : batch->candidates) {
    SourcePerson person;
    core::Text occupation;
    if (!Fits(candidate.name, limit::kPersonName, &person.name, persons_skipped, "Name") ||
        !Fits(candidate.occupation, limit::kOccupation, &occupation, persons_skipped, "Beruf"))
      continue;
    if (!Fits(candidate.born_place, limit::kPlace, &person.born_place, persons_skipped, "Ort"))
      person.born_place.clear();
    if (!Fits(candidate.died_place, limit::kPlace, &person.died_place, persons_skipped, "Ort"))
      person.died_place.clear();
    person.born = candidate.born;
    person.died = candidate.died;
    // A person joined from a birth line and a death line names both.
    std::string where = candidate.born_origin.empty() ? candidate.origin : candidate.born_origin;
    if (!candidate.died_origin.empty() && candidate.died_origin != where)
      where += (where.empty() ? "" : ", ") + candidate.died_origin;
    person.origin.file = InternFileName(where);
    person.occupations.push_back(occupation);
    if (occupation_words.insert(occupation).second)
      imported.occupations.push_back(
          NewOccupation(occupation, candidate.occupation, batch->new_occupations));
    imported.persons.push_back(person);
  }

  for (const SourceEvent& event : batch->events) {
    SourceEvent row = event;
    if (!Fits(event.text, limit::kEventText, &row.text, &batch->events_count.skipped,
              "Ereignistext"))
      continue;
    imported.events.push_back(row);
  }

  for (const SourceFeast& feast : batch->feasts) {
    SourceFeast row = feast;
    std::string title = feast.title;
    std::size_t maybe = title.find(" (maybe)");
    if (maybe != std::string::npos) title.erase(maybe);
    if (!Fits(title, limit::kFeastTitle, &row.title, &batch->feasts_count.skipped, "Titel"))
      continue;
    imported.feasts.push_back(row);
    ++batch->feasts_count.taken[feast.origin.file->substr(0, feast.origin.file->find(':'))];
  }
  imported.sayings = batch->sayings;
  return imported;
}

base::Status WriteImportedRows(platform::DosFileLayer& files, const std::string& out_folder,
                               const ChronicleSource& imported, ImportReport* report) {
  // Every file is written even after a failure; the first failure is reported.
  base::Status status;
  std::vector<std::string> notes;
  auto write = [&](const std::string& name, const std::vector<std::string>& header,
                   const std::vector<std::vector<std::string>>& rows) {
    if (!rows.empty()) {
      base::Status written =
          WriteTsv(files, out_folder + "/" + name, header, rows,
                   "von chronik import aus den auf diesem Rechner installierten Dateien gemacht; "
                   "über jeder Zeile steht, woher sie kommt",
                   notes);
      if (status.ok()) status = std::move(written);
    }
    notes.clear();
  };
  // Each imported row names the installed line it came from, so that a wrong
  // one can be found in its source and corrected by a row of ours.
  auto note = [&](const Origin& origin) {
    std::string where = *origin.file;
    if (where.empty()) return notes.push_back("");
    if (origin.line > 0 && where.find(':') == std::string::npos)
      where += ":" + std::to_string(origin.line);
    notes.push_back("aus " + where);
  };
  std::vector<std::vector<std::string>> rows;
  for (const SourceOccupation& o : imported.occupations) {
    std::string categories;
    for (std::size_t i = 0; i < o.categories.size(); ++i)
      if (o.categories[i]) categories += (categories.empty() ? "" : ",") + std::to_string(i + 1);
    rows.push_back({o.word, categories});
  }
  write("occupations-imported.tsv", OccupationColumns(), rows);
  rows.clear();
  for (const SourcePerson& p : imported.persons) {
    note(p.origin);
    rows.push_back({p.name, SourceDateText(p.born), p.born_place, SourceDateText(p.died),
                    p.died_place, "", p.occupations[0], ""});
  }
  write("persons-imported.tsv", PersonColumns(), rows);
  rows.clear();
  for (const SourceEvent& e : imported.events) {
    note(e.origin);
    rows.push_back({SourceDateText(e.date), e.text});
  }
  write("events-imported.tsv", EventColumns(), rows);
  rows.clear();
  for (const SourceFeast& f : imported.feasts) {
    note(f.origin);
    rows.push_back({DayOfYearText(f.month, f.day), f.title, ""});
  }
  write("feasts-imported.tsv", FeastColumns(), rows);
  rows.clear();
  for (const SourceSaying& s : imported.sayings)
    rows.push_back(
        {s.style == 0 ? "Heiter" : "Besinnlich", DayOfYearText(s.month, s.day), s.text, s.author});
  write("sayings.tsv", SayingColumns(), rows);

  report->lines.push_back("geschrieben: " + std::to_string(imported.persons.size()) +
                          " Personen, " + std::to_string(imported.occupations.size()) +
                          " neue Berufswörter, " + std::to_string(imported.events.size()) +
                          " Ereignisse, " + std::to_string(imported.feasts.size()) +
                          " Festtitel, " + std::to_string(imported.sayings.size()) + " Sprüche");
  return status;
}

}  // namespace tools
