#include "browser/search_batch.h"

#include <cstdio>

#include "browser/day_report.h"
#include "core/cp437.h"
#include "platform/program_dir.h"

namespace browser {
namespace {

constexpr const char* kWords[] = {"personal", "persons", "events", "patrons", "feasts"};

std::string Trimmed(const core::Text& line) {
  std::size_t end = line.size();
  while (end > 0 && line[end - 1] == ' ') --end;
  return core::Cp437ToUtf8(std::string_view(line).substr(0, end));
}

}  // namespace

bool SearchKindOfWord(const std::string& word, SearchKind* kind) {
  for (int i = 0; i < 5; ++i)
    if (word == kWords[i]) {
      *kind = static_cast<SearchKind>(i);
      return true;
    }
  return false;
}

const char* SearchWord(SearchKind kind) {
  return kWords[static_cast<int>(kind)];
}

std::string RenderSearchText(const std::vector<std::vector<core::Text>>& hits) {
  std::string out;
  for (const auto& hit : hits) {
    for (const core::Text& line : hit) out += Trimmed(line) + "\n";
    out += "\n";
  }
  return out;
}

std::string RenderSearchJson(SearchKind kind, const std::vector<std::vector<core::Text>>& hits) {
  std::string out = "{\"search\": \"" + std::string(SearchWord(kind)) + "\", \"hits\": [";
  for (std::size_t h = 0; h < hits.size(); ++h) {
    out += h ? ", [" : "[";
    for (std::size_t i = 0; i < hits[h].size(); ++i)
      out += (i ? ", " : "") + JsonString(Trimmed(hits[h][i]));
    out += "]";
  }
  return out + "]}\n";
}

int PrintSearch(SearchKind kind, const SearchTerms& terms, bool json) {
  const std::string directory = platform::ChronicleDirectory();
  const std::string data_directory = platform::UserDataDirectory();
  if (!store::ChronicleStart()) {
    std::fprintf(stderr, "kalvora: die Verwaltung der Chronikdateien startet nicht\n");
    return 1;
  }
  int status = 0;
  std::vector<std::vector<core::Text>> hits;
  {
    store::ChronicleFiles files;
    if (!files.OpenForBrowser(directory, data_directory)) {
      const bool personal = files.failed_file() == store::ChronicleFile::kPersonal;
      std::fprintf(stderr, "kalvora: kann %s%s nicht öffnen (Fehler %u)\n",
                   (personal ? data_directory : directory).c_str(),
                   store::ChronicleFileName(files.failed_file()), unsigned{files.error()});
      status = 1;
    } else {
      ScanHooks hooks;
      hooks.hit = [&](const std::vector<core::Text>& lines) {
        hits.push_back(lines);
        return true;
      };
      RunSearchScan(files, kind, terms, hooks);
      files.Close();
    }
  }
  store::ChronicleStop();
  if (status != 0) return status;
  const std::string out = json ? RenderSearchJson(kind, hits) : RenderSearchText(hits);
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace browser
