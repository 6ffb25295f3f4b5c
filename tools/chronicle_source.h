// The chronicle as its sources describe it: plain code page 437 texts, dates
// and words, row by row in source order, each row remembering where it came
// from. ReadChronicleSource parses a source folder (format checks only: dates,
// days, field counts); the limits of the stored form are checked by the
// compiler (chronicle_compile.h). WriteChronicleSource writes the folder back.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/dates.h"
#include "core/text.h"
#include "tools/source_tsv.h"

namespace tools {

struct Origin {
  const std::string* file = InternFileName("");  // see InternFileName
  int line = 0;
};

struct SourcePerson {
  core::Text name;
  core::PackedDate born, died;  // empty when not given; month/day 0 when unknown
  core::Text born_place, died_place;
  std::vector<core::Text> nationalities;
  std::vector<core::Text> occupations;
  core::Text description;  // in full words, without person codes
  Origin origin;
};

struct SourceOccupation {
  core::Text word;
  std::array<bool, 18> categories{};
  Origin origin;
};

struct SourceEvent {
  core::PackedDate date;
  core::Text text;
  Origin origin;
};

struct SourcePatron {
  int month = 0, day = 0;
  core::Text name, description, birth, death, lifetime;
  Origin origin;
};

struct SourceFeast {
  int month = 0, day = 0;
  core::Text title, description;
  Origin origin;
};

struct SourceSaying {
  int style = 0;  // 0 Heiter, 1 Besinnlich
  int month = 0, day = 0;
  core::Text text, author;
  Origin origin;
};

struct ChronicleSource {
  std::vector<SourcePerson> persons;
  std::vector<SourceOccupation> occupations;
  std::vector<SourceEvent> events;
  std::vector<SourcePatron> patrons;
  std::vector<SourceFeast> feasts;
  std::vector<SourceSaying> sayings;
};

// Column names of each kind, in order.
const std::vector<std::string>& PersonColumns();
const std::vector<std::string>& OccupationColumns();
const std::vector<std::string>& EventColumns();
const std::vector<std::string>& PatronColumns();
const std::vector<std::string>& FeastColumns();
const std::vector<std::string>& SayingColumns();

// "YYYY", "YYYY-MM" or "YYYY-MM-DD" (year 1-9999); "" is the empty date.
bool ParseSourceDate(const std::string& text, core::PackedDate* date);
std::string SourceDateText(const core::PackedDate& date);
// "MM-DD" of a leap year.
bool ParseDayOfYear(const std::string& text, int* month, int* day);
std::string DayOfYearText(int month, int day);

// Reads all kinds of the folder; false when any row had an error.
bool ReadChronicleSource(const std::string& folder, ChronicleSource* source,
                         std::vector<SourceError>* errors);

// The same without the persons, for a build that reads them in slices: a row
// of persons.tsv becomes a person with PersonFromRow, which gives false (and
// the row's error) for a row with a bad date.
bool ReadChronicleSourceWithoutPersons(const std::string& folder, ChronicleSource* source,
                                       std::vector<SourceError>* errors);
bool PersonFromRow(SourceRow& row, SourcePerson* person, std::vector<SourceError>* errors);

// Writes every kind that has rows (occupations always) into folder, one file a
// kind. A file that could not be written is named in the failure.
[[nodiscard]] base::Status WriteChronicleSource(platform::DosFileLayer& files,
                                                const std::string& folder,
                                                const ChronicleSource& source);

}  // namespace tools
