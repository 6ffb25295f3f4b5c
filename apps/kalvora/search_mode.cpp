// kalvora --search events|persons|patrons|feasts|personal [terms] [--json] [--dir DIR]
// Terms, as in the search dialogs (UTF-8, at most the field's length):
//   feasts    --land TEXT
//   patrons   --name TEXT
//   events    --keyword TEXT (up to five times)
//   persons   --name TEXT --born-day N --born-month N --born-year N
//             --died-day N --died-month N --died-year N
//             --nationality TEXT --occupation TEXT
//   personal  --name TEXT --keyword TEXT
#include <cstdlib>
#include <map>

#include "apps/common/modes.h"
#include "apps/common/report.h"
#include "base/cp437.h"
#include "browser/search_batch.h"
#include "platform/program_dir.h"

namespace {

using browser::SearchKind;

using apps::Fail;

bool Number(const std::string& text, int high, int* value) {
  if (text.empty() || text.size() > 4) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  *value = std::atoi(text.c_str());
  return *value <= high;
}

int RunSearch(const apps::Args& args) {
  SearchKind kind{};
  bool have_kind = false, json = false;
  browser::SearchTerms terms;
  std::size_t keywords = 0;
  browser::PersonSearchTerms& p = terms.person;
  const std::map<std::string, std::pair<int*, int>> numbers = {
      {"--born-day", {&p.birth_day, 31}},     {"--born-month", {&p.birth_month, 12}},
      {"--born-year", {&p.birth_year, 2100}}, {"--died-day", {&p.death_day, 31}},
      {"--died-month", {&p.death_month, 12}}, {"--died-year", {&p.death_year, 2100}}};
  // The kind first: the meaning of --name and --keyword depends on it.
  for (std::size_t i = 0; i + 1 < args.size() && !have_kind; ++i)
    if (args[i] == "--search") have_kind = browser::SearchKindOfWord(args[i + 1], &kind);
  if (!have_kind) return Fail("--search braucht events, persons, patrons, feasts oder personal");
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--search") {
      ++i;
      continue;
    }
    if (arg == "--json") {
      json = true;
      continue;
    }
    if (i + 1 >= args.size()) return Fail(arg + " braucht einen Wert");
    const std::string& value = args[++i];
    if (arg == "--dir") {
      platform::SetProgramDirectory(value.back() == '/' ? value : value + "/");
      continue;
    }
    if (auto n = numbers.find(arg); n != numbers.end()) {
      if (!Number(value, n->second.second, n->second.first))
        return Fail("falscher Wert für " + arg + " (0.." + std::to_string(n->second.second) + ")");
      continue;
    }
    std::size_t unmapped = 0;
    const core::Text text = base::Utf8ToCp437(value, &unmapped);
    if (unmapped) return Fail("Zeichen außerhalb des Zeichensatzes des Programms in " + arg);
    core::Text* field = nullptr;
    std::size_t max_length = 30;
    if (arg == "--land")
      field = &terms.feast;
    else if (arg == "--name")
      field = kind == SearchKind::kPatrons    ? &terms.patron
              : kind == SearchKind::kPersonal ? &terms.personal_name
                                              : &p.name;
    else if (arg == "--keyword" && kind == SearchKind::kPersonal)
      field = &terms.personal_keyword;
    else if (arg == "--keyword") {
      if (keywords >= terms.keywords.size()) return Fail("höchstens fünfmal --keyword");
      field = &terms.keywords[keywords++];
    } else if (arg == "--nationality") {
      field = &p.nationality;
      max_length = 15;
    } else if (arg == "--occupation") {
      field = &p.occupation;
    } else {
      return Fail("unbekannte Option: " + arg);
    }
    if (text.size() > max_length)
      return Fail(arg + " nimmt höchstens " + std::to_string(max_length) + " Zeichen");
    *field = text;
  }
  if (terms.Empty(kind)) return Fail("keine Suchbegriffe angegeben");
  return browser::PrintSearch(kind, terms, json);
}

const apps::ModeRegistration search_mode(
    "--search",
    "events|persons|patrons|feasts|personal [BEGRIFFE] [--json] [--dir ORDNER]: jeder Treffer, "
    "wie das Suchfenster ihn zeigt; BEGRIFFE: --land TEXT (feasts), --name TEXT (patrons, "
    "persons, personal), --keyword TEXT (events bis fünfmal, personal), --born-day N "
    "--born-month N --born-year N --died-day N --died-month N --died-year N --nationality TEXT "
    "--occupation TEXT (persons)",
    RunSearch);

}  // namespace
