#include "tools/import_read_gcal.h"

#include "tools/import_calendar.h"
#include "tools/import_merge.h"
#include "tools/import_persons.h"

namespace tools {

void ReadGcalFiles(const std::filesystem::path& root, ImportBatch* batch,
                   std::vector<std::string>* report_lines) {
  for (const char* file : {"lives1", "lives2", "lives3", "lives4", "lives5", "lives6", "gdead"}) {
    std::string text;
    if (const base::Status read = ReadInstalledFile(root / "usr/share/gcal" / file, &text);
        !read.ok()) {
      report_lines->push_back(std::string("gcal ") + file + ": " + read.message());
      continue;
    }
    for (const DatedLine& line : ParseGcalText(text, &batch->persons_count.skipped)) {
      std::string body = line.text;
      int year = 0;
      std::string place;
      // "(YYYY)" or "(Place, YYYY)" ends the line.
      std::size_t open = body.rfind('(');
      if (open != std::string::npos && body.back() == ')') {
        std::string inside = body.substr(open + 1, body.size() - open - 2);
        std::size_t comma = inside.rfind(", ");
        std::string year_text = comma == std::string::npos ? inside : inside.substr(comma + 2);
        if (year_text.size() >= 3 && year_text.size() <= 4 &&
            year_text.find_first_not_of("0123456789") == std::string::npos) {
          year = std::stoi(year_text);
          if (comma != std::string::npos) place = inside.substr(0, comma);
          body = body.substr(0, open);
        }
      }
      if (year == 0) {
        batch->persons_count.skipped.Add("ohne Jahr");
        continue;
      }
      PersonLine person;
      if (!TakeEnglishPerson(body, batch, &person)) continue;
      if (person.place.empty()) person.place = place;
      OccupationWord occupation = OccupationFromHint(person.hint);
      if (!occupation.word.empty())
        batch->new_occupations.emplace(occupation.word, occupation.categories);
      AddCandidate(person, line.month, line.day, year, occupation.word,
                   std::string("gcal/") + file + ":" + std::to_string(line.line),
                   batch->persons_count, std::string("gcal/") + file, batch, report_lines);
    }
  }
}

}  // namespace tools
