// Feeds arbitrary text as each kind of chronicle source, then compiles what
// parsed; and as installed date and fortune files to the importer's readers.
// Rows that compile must decompile to rows that compile to the same records.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/chronicle_compile.h"
#include "tools/chronicle_source.h"
#include "tools/import_calendar.h"
#include "tools/import_persons.h"
#include "tools/import_sayings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const int kind = data[0] % 8;
  if (kind >= 6) {
    tools::SkipCounts skipped;
    for (const tools::DatedLine& line : kind == 6 ? tools::ParseCalendarText(text, &skipped)
                                                  : tools::ParseGcalText(text, &skipped)) {
      tools::PersonLine person;
      tools::ParseGermanPersonLine(line.text, &person);
      tools::ParseEnglishPersonLine(line.text, &person);
      tools::SortableName(person.name);
      tools::NameWords(person.name);
      std::string body = line.text;
      int year = 0;
      tools::SplitTrailingYear(&body, &year);
    }
    for (const tools::FortuneEntry& entry : tools::ParseFortunes(text)) {
      core::Text saying, author;
      tools::CurateSaying(entry, &saying, &author, &skipped);
    }
    return 0;
  }
  // The kind's header first, so that rows get past it.
  static const std::vector<std::string>* kHeaders[6] = {
      &tools::PersonColumns(), &tools::OccupationColumns(), &tools::EventColumns(),
      &tools::PatronColumns(), &tools::FeastColumns(),      &tools::SayingColumns()};
  std::string header;
  for (const std::string& column : *kHeaders[kind]) header += (header.empty() ? "" : "\t") + column;
  std::vector<tools::SourceRow> rows;
  std::vector<tools::SourceError> errors;
  tools::ParseTsv("fuzz.tsv", header + "\n" + text, *kHeaders[kind], &rows, &errors);

  // Persons and events through the whole compiler, with one occupation known.
  tools::ChronicleSource source;
  source.occupations.push_back({"Dichter", {}, {}});
  for (const tools::SourceRow& row : rows) {
    const auto& f = row.fields;
    if (kind == 0) {
      tools::SourcePerson person;
      if (!tools::ParseSourceDate(f[1], &person.born) ||
          !tools::ParseSourceDate(f[3], &person.died))
        continue;
      person.name = f[0];
      person.born_place = f[2];
      person.died_place = f[4];
      person.nationalities = {f[5]};
      person.occupations = {f[6]};
      person.description = f[7];
      source.persons.push_back(person);
    } else if (kind == 2) {
      tools::SourceEvent event;
      if (!tools::ParseSourceDate(f[0], &event.date)) continue;
      event.text = f[1];
      source.events.push_back(event);
    }
  }
  tools::CompiledChronicle compiled;
  if (!tools::CompileChronicle(source, &compiled, &errors)) return 0;
  tools::CompiledChronicle again;
  if (!tools::CompileChronicle(tools::DecompileChronicle(compiled), &again, &errors)) std::abort();
  if (again.persons != compiled.persons || again.events != compiled.events) std::abort();
  return 0;
}
