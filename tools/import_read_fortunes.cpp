#include "tools/import_read_fortunes.h"

#include <set>
#include <utility>

#include "tools/import_sayings.h"

namespace tools {

void ReadFortuneFiles(const std::filesystem::path& root, ImportBatch* batch,
                      std::vector<std::string>* report_lines) {
  struct Style {
    int style;
    std::vector<const char*> files;
  };
  const Style kStyles[] = {{0,
                            {"unfug", "regeln", "lieberals", "doppelsinnig", "murphy",
                             "woerterbuch", "fussball", "witze"}},
                           {1, {"zitate", "sprichworte", "sprueche"}}};
  for (const Style& style : kStyles) {
    std::vector<std::pair<core::Text, core::Text>> candidates;
    std::set<core::Text> seen;
    for (const char* file : style.files) {
      std::string text;
      std::filesystem::path folder = root / "usr/share/games/fortunes/de";
      // The UTF-8 form where it is installed, else the plain one.
      base::Status read = ReadInstalledFile(folder / (std::string(file) + ".u8"), &text);
      if (read.Is(base::StatusCode::kNotFound)) read = ReadInstalledFile(folder / file, &text);
      if (!read.ok()) {
        report_lines->push_back(std::string("fortunes ") + file + ": " + read.message());
        continue;
      }
      for (const FortuneEntry& entry : ParseFortunes(text)) {
        core::Text saying, author;
        if (!CurateSaying(entry, &saying, &author, &batch->sayings_count.skipped)) continue;
        if (!seen.insert(saying).second) {
          batch->sayings_count.skipped.Add("derselbe Spruch doppelt");
          continue;
        }
        candidates.emplace_back(saying, author);
        ++batch->sayings_count.taken[file];
      }
    }
    std::vector<SourceSaying> days = AssignDays(candidates, style.style);
    report_lines->push_back(std::string(style.style == 0 ? "Heiter" : "Besinnlich") + ": " +
                            std::to_string(candidates.size()) + " geeignete Sprüche, " +
                            std::to_string(days.size()) + " von 366 Tagen belegt");
    batch->sayings.insert(batch->sayings.end(), days.begin(), days.end());
  }
}

}  // namespace tools
