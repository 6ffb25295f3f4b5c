#include "tools/import_sayings.h"

#include <cctype>
#include <sstream>

#include "base/cp437.h"
#include "core/packed_text.h"

namespace tools {
namespace {

std::string Trim(const std::string& text) {
  std::size_t begin = text.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return "";
  std::size_t end = text.find_last_not_of(" \t\r");
  return text.substr(begin, end - begin + 1);
}

std::string Lower(const std::string& text) {
  std::string out;
  for (char c : text) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return out;
}

// Words that keep an entry off the day sheet, matched in lower case anywhere.
constexpr const char* kCrudeWords[] = {
    "scheiß", "scheiss", "arsch",   "fick",       "fotze",     "hure",   "nutte",  "wichs",
    "pisse",  "kacke",   "titten",  "schwanz",    "geil",      "sex",    "porno",  "nackt",
    "busen",  "puff",    "bordell", "schlampe",   "vergewalt", "neger",  "kanake", "schwul",
    "tunte",  "nazi",    "hitler",  "selbstmord", "leiche",    "kotz",   "furz",   "penis",
    "vagina", "orgasm",  "kondom",  "besoffen",   "idiot",     "trottel"};

// Whether word occurs in lower at the start of a word ("Arsch" but not "Marsch").
bool HasWordStart(const std::string& lower, const std::string& word) {
  for (std::size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
    if (at == 0) return true;
    unsigned char before = static_cast<unsigned char>(lower[at - 1]);
    if (!std::isalpha(before) && before < 0x80) return true;
  }
  return false;
}

// "-- Name" or "--Name" at the start of a line; "---" is a rule, not an author.
bool IsAuthorLine(const std::string& trimmed) {
  return trimmed.size() > 2 && trimmed.compare(0, 2, "--") == 0 && trimmed[2] != '-';
}

// Dictionary entries point to other entries: "(s.a. -> Wort)" is dropped and
// "ein -> Wort" reads "ein Wort". An arrow before a lower-case word is text.
std::string WithoutCrossReferences(std::string text) {
  for (std::size_t at = text.find("(s.a."); at != std::string::npos; at = text.find("(s.a.", at)) {
    std::size_t close = text.find(')', at);
    if (close == std::string::npos) break;
    std::size_t begin = at > 0 && text[at - 1] == ' ' ? at - 1 : at;
    text.erase(begin, close + 1 - begin);
    at = begin;
  }
  for (std::size_t at = text.find("-> "); at != std::string::npos; at = text.find("-> ", at)) {
    bool reference = at + 3 < text.size() && std::isupper(static_cast<unsigned char>(text[at + 3]));
    if (reference && (at == 0 || text[at - 1] == ' '))
      text.erase(at, 3);
    else
      at += 3;
  }
  return Trim(text);
}

}  // namespace

std::vector<FortuneEntry> ParseFortunes(const std::string& raw) {
  std::vector<FortuneEntry> entries;
  std::istringstream in(AsUtf8(raw));
  std::string line;
  std::vector<std::string> lines;
  auto flush = [&]() {
    while (!lines.empty() && Trim(lines.back()).empty()) lines.pop_back();
    if (lines.empty()) return;
    FortuneEntry entry;
    // The author line may be followed by lines telling when it was said; they
    // belong to the attribution, not to the saying.
    std::size_t author_line = lines.size();
    for (std::size_t i = 1; i < lines.size() && author_line == lines.size(); ++i)
      if (IsAuthorLine(Trim(lines[i]))) author_line = i;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::string trimmed = Trim(lines[i]);
      if (i == author_line) trimmed = Trim(trimmed.substr(2));
      if (trimmed.empty()) continue;
      std::string& part = i < author_line ? entry.text : entry.author;
      part += (part.empty() ? "" : " ") + trimmed;
    }
    entry.text = WithoutCrossReferences(entry.text);
    if (!entry.text.empty()) entries.push_back(entry);
    lines.clear();
  };
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "%") {
      flush();
    } else {
      lines.push_back(line);
    }
  }
  flush();
  return entries;
}

bool CurateSaying(const FortuneEntry& entry, core::Text* text, core::Text* author,
                  SkipCounts* skipped) {
  std::string author_utf8 = entry.author;
  // "Name, work" and "Name (work, year)" keep the name only.
  std::size_t cut = author_utf8.find_first_of(",(");
  if (cut != std::string::npos) author_utf8 = Trim(author_utf8.substr(0, cut));
  std::string lower = Lower(entry.text + " " + author_utf8);
  for (const char* word : kCrudeWords)
    if (HasWordStart(lower, word)) return skipped->Add("derbes oder unpassendes Wort"), false;
  if (entry.text.find_first_of("@\t") != std::string::npos ||
      author_utf8.find_first_of("@\t") != std::string::npos)
    return skipped->Add("enthält @ oder einen Tabulator"), false;
  std::size_t unmapped = 0;
  *text = base::Utf8ToCp437(entry.text, &unmapped);
  *author = base::Utf8ToCp437(author_utf8, &unmapped);
  if (unmapped != 0) return skipped->Add("Zeichen außerhalb der Codepage 437"), false;
  if (text->size() < 12) return skipped->Add("zu kurz"), false;
  core::Text joined = author->empty() ? *text : *text + "@" + *author;
  if (!core::PackRoundTrips(joined))
    return skipped->Add("lässt sich nicht unverändert packen"), false;
  if (core::PackedSize(joined) > 107) return skipped->Add("zu lang für seinen Satz"), false;
  return true;
}

std::vector<SourceSaying> AssignDays(
    const std::vector<std::pair<core::Text, core::Text>>& candidates, int style) {
  static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::vector<SourceSaying> sayings;
  std::size_t wanted = std::min<std::size_t>(366, candidates.size());
  std::size_t index = 0;
  for (int month = 1; month <= 12 && index < wanted; ++month) {
    for (int day = 1; day <= kDays[month - 1] && index < wanted; ++day, ++index) {
      const auto& [text, author] = candidates[index * candidates.size() / wanted];
      SourceSaying saying;
      saying.style = style;
      saying.month = month;
      saying.day = day;
      saying.text = text;
      saying.author = author;
      sayings.push_back(saying);
    }
  }
  return sayings;
}

}  // namespace tools
