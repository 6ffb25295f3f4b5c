// What the readers of chronik import gather from the installed files, for the
// merge and the writer: persons not yet written as source rows, events, feast
// titles, sayings, the occupation words met on the way, and for each kind the
// rows taken per file and the reasons rows were left out. Texts are UTF-8
// until the writer converts them; the batch owns everything it holds.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/status.h"
#include "core/packed_text.h"
#include "tools/chronicle_source.h"
#include "tools/import_calendar.h"
#include "tools/import_persons.h"

namespace tools {

// A person as read from the installed files, before it becomes a source row.
struct Candidate {
  std::string name;  // sortable, UTF-8
  std::set<std::string> words;
  core::PackedDate born, died;
  std::string born_place, died_place;    // German where we know it, UTF-8
  std::string occupation;                // German, UTF-8
  std::string origin;                    // "calendar.musik:12" of the first line
  std::string born_origin, died_origin;  // the lines each date came from
};

struct Counter {
  std::map<std::string, int> taken;  // file -> rows taken
  SkipCounts skipped;
};

struct ImportBatch {
  std::vector<Candidate> candidates;
  std::vector<SourceEvent> events;
  std::vector<SourceFeast> feasts;
  std::vector<SourceSaying> sayings;
  std::map<std::string, std::string> new_occupations;  // German word -> categories
  Counter persons_count, events_count, feasts_count, sayings_count;
};

// The text of an installed file into *text. A file that is not there fails
// with kNotFound ("nicht installiert"); one that is there but is no file or
// cannot be read with kIoError ("lässt sich nicht lesen"), so that the
// report tells the two apart.
base::Status ReadInstalledFile(const std::filesystem::path& path, std::string* text);

// A person line of the English calendar files into *person; a line that tells
// an event, or names someone in a form not known, is counted as skipped and
// gives false.
bool TakeEnglishPerson(const std::string& body, ImportBatch* batch, PersonLine* person);

}  // namespace tools
