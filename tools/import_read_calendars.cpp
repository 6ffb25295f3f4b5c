#include "tools/import_read_calendars.h"

#include <cctype>

#include "tools/import_calendar.h"
#include "tools/import_merge.h"
#include "tools/import_persons.h"
#include "tools/source_tsv.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

void ReadGermanCalendars(const fs::path& root, ImportBatch* batch,
                         std::vector<std::string>* report_lines) {
  struct File {
    const char* name;
    const char* occupation;
  };
  static const File kFiles[] = {{"musik", "Komponist"},
                                {"literatur", "Schriftsteller"},
                                {"wissenschaft", "Wissenschaftler"},
                                {"kirche", "Theologe"},
                                {"geschichte", "Politiker"}};
  for (const File& file : kFiles) {
    std::string name = std::string("calendar.") + file.name;
    std::string text;
    if (const base::Status read =
            ReadInstalledFile(root / "usr/share/calendar/de_DE" / name, &text);
        !read.ok()) {
      report_lines->push_back(name + ": " + read.message());
      continue;
    }
    for (DatedLine& line : ParseCalendarText(text, &batch->persons_count.skipped)) {
      std::string origin = name + ":" + std::to_string(line.line);
      int year = 0;
      std::string body = line.text;
      if (!SplitTrailingYear(&body, &year)) {
        if (line.day != 0 && std::string(file.name) == "kirche") {  // a church feast title
          batch->feasts.push_back(
              {line.month, line.day, body, "", {InternFileName(origin), line.line}});
          continue;
        }
        batch->persons_count.skipped.Add("ohne Jahr");
        continue;
      }
      PersonLine person;
      switch (ParseGermanPersonLine(body, &person)) {
        case LineVerdict::kPerson:
          AddCandidate(person, line.month, line.day, year, file.occupation, origin,
                       batch->persons_count, name, batch, report_lines);
          break;
        case LineVerdict::kBaptism:
          batch->persons_count.skipped.Add("Taufe, nicht Geburt");
          break;
        case LineVerdict::kNameForm:
          batch->persons_count.skipped.Add("Name in einer unbekannten Form");
          break;
        case LineVerdict::kNotAPerson: {
          SourceEvent event;
          event.date = core::PackedDate::Of(year, line.month, line.day);
          event.text = body;  // UTF-8 until written
          event.origin = {InternFileName(origin), line.line};
          batch->events.push_back(event);
          ++batch->events_count.taken[name];
          break;
        }
      }
    }
  }
}

void ReadHolidayTitles(const fs::path& root, ImportBatch* batch) {
  for (const char* path : {"usr/share/calendar/de_DE/calendar.feiertag",
                           "usr/share/calendar/de_AT/calendar.feiertag"}) {
    std::string text;
    if (!ReadInstalledFile(root / path, &text).ok()) continue;
    std::string name = fs::path(path).parent_path().filename().string() + "/calendar.feiertag";
    for (const DatedLine& line : ParseCalendarText(text, &batch->feasts_count.skipped)) {
      if (line.day == 0) continue;
      batch->feasts.push_back(
          {line.month,
           line.day,
           line.text,
           "",
           {InternFileName(name + ":" + std::to_string(line.line)), line.line}});
    }
  }
}

// English lines: "Name born in Place, 1909" or "Name born, 1797, first astronomer ..."
void ReadEnglishCalendars(const fs::path& root, ImportBatch* batch,
                          std::vector<std::string>* report_lines) {
  for (const char* file : {"calendar.birthday", "calendar.music", "calendar.computer"}) {
    std::string text;
    if (const base::Status read = ReadInstalledFile(root / "usr/share/calendar" / file, &text);
        !read.ok()) {
      report_lines->push_back(std::string(file) + ": " + read.message());
      continue;
    }
    for (const DatedLine& line : ParseCalendarText(text, &batch->persons_count.skipped)) {
      if (line.day == 0) continue;
      std::string body = line.text, extra;
      int year = 0;
      // The year may be followed by more description: split at ", YYYY".
      std::size_t at = std::string::npos;
      for (std::size_t i = body.find(", "); i != std::string::npos; i = body.find(", ", i + 1)) {
        std::size_t end = i + 2;
        while (end < body.size() && std::isdigit(static_cast<unsigned char>(body[end]))) ++end;
        if (end - (i + 2) >= 3 && end - (i + 2) <= 4 && (end == body.size() || body[end] == ',')) {
          at = i;
          year = std::stoi(body.substr(i + 2, end - i - 2));
          extra = end < body.size() ? body.substr(end + 1) : "";
          break;
        }
      }
      if (at == std::string::npos) {
        batch->persons_count.skipped.Add("ohne Jahr");
        continue;
      }
      body = body.substr(0, at);
      PersonLine person;
      if (!TakeEnglishPerson(body, batch, &person)) continue;
      person.hint += " " + extra;
      OccupationWord occupation = OccupationFromHint(person.hint);
      if (occupation.word.empty() && std::string(file) == "calendar.music")
        occupation = {"Musiker", "11"};
      if (!occupation.word.empty())
        batch->new_occupations.emplace(occupation.word, occupation.categories);
      AddCandidate(person, line.month, line.day, year, occupation.word,
                   std::string(file) + ":" + std::to_string(line.line), batch->persons_count, file,
                   batch, report_lines);
    }
  }
}

}  // namespace

void ReadCalendarFiles(const fs::path& root, ImportBatch* batch,
                       std::vector<std::string>* report_lines) {
  ReadGermanCalendars(root, batch, report_lines);
  ReadHolidayTitles(root, batch);
  ReadEnglishCalendars(root, batch, report_lines);
}

}  // namespace tools
