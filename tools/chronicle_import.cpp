#include "tools/chronicle_import.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "core/cp437.h"
#include "core/names.h"
#include "core/packed_text.h"
#include "tools/chronicle_compile.h"
#include "tools/chronicle_source.h"
#include "tools/import_calendar.h"
#include "tools/import_persons.h"
#include "tools/import_sayings.h"
#include "tools/name_spelling.h"
#include "tools/source_tsv.h"

namespace tools {
namespace {

// The folded words of five or more letters of a code page 437 text.
std::set<std::string> LongWords(const core::Text& text) {
  std::set<std::string> words;
  std::string word;
  for (char c : core::SearchFold(text) + " ") {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || byte == 0xE1) {
      word += c;
      continue;
    }
    if (word.size() >= 5) words.insert(word);
    word.clear();
  }
  return words;
}

namespace fs = std::filesystem;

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

bool ReadIfThere(const fs::path& path, std::string* text) {
  std::error_code error;
  return fs::is_regular_file(path, error) && ReadTextFile(path.string(), text);
}

// "Ours" and "theirs" disagree on a date when both give a part and it differs.
std::string DateConflict(const core::PackedDate& ours, const core::PackedDate& theirs) {
  if (ours.empty() || theirs.empty()) return "";
  bool differs = core::YearOf(ours) != core::YearOf(theirs) ||
                 (ours.month != 0 && theirs.month != 0 && ours.month != theirs.month) ||
                 (ours.day != 0 && theirs.day != 0 && ours.day != theirs.day);
  return differs ? SourceDateText(theirs) : "";
}

bool SameYear(const core::PackedDate& a, const core::PackedDate& b) {
  return !a.empty() && !b.empty() && core::YearOf(a) == core::YearOf(b);
}

bool Subset(const std::set<std::string>& a, const std::set<std::string>& b) {
  return std::includes(b.begin(), b.end(), a.begin(), a.end());
}

// Same person: one name's words within the other's, and either a shared year
// or (for two halves of one life) a plausible life span.
bool SamePerson(const Candidate& a, const std::set<std::string>& b_words, const std::string& b_name,
                const core::PackedDate& b_born, const core::PackedDate& b_died) {
  if (a.words.empty() || b_words.empty()) return false;
  if (!Subset(a.words, b_words) && !Subset(b_words, a.words)) return false;
  std::size_t shared = std::min(a.words.size(), b_words.size());
  if (shared < 2 && FamilyWord(a.name) != FamilyWord(b_name) &&
      !(a.words.size() == 1 && b_words.count(*a.words.begin())))
    return false;
  if (SameYear(a.born, b_born) || SameYear(a.died, b_died)) return true;
  const core::PackedDate& born = a.born.empty() ? b_born : a.born;
  const core::PackedDate& died = a.died.empty() ? b_died : a.died;
  if (born.empty() || died.empty()) return false;
  if ((!a.born.empty() && !b_born.empty()) || (!a.died.empty() && !b_died.empty())) return false;
  int span = core::YearOf(died) - core::YearOf(born);
  return span >= 10 && span <= 110;
}

// A full date of the one that is a full date of the other, in either role:
// a "birth" on the day of our person's death is that death, misread.
bool SharesADay(const Candidate& a, const core::PackedDate& b_born,
                const core::PackedDate& b_died) {
  auto day = [](const core::PackedDate& date) {
    return date.empty() || date.month == 0 || date.day == 0 ? std::string() : SourceDateText(date);
  };
  std::set<std::string> ours = {day(b_born), day(b_died)};
  ours.erase("");
  return ours.count(day(a.born)) || ours.count(day(a.died));
}

// Whether one name's words lie within the other's.
bool NamesOverlap(const std::set<std::string>& a, const std::set<std::string>& b) {
  return !a.empty() && !b.empty() && (Subset(a, b) || Subset(b, a));
}

class Importer {
 public:
  Importer(const ImportOptions& options, ImportReport* report)
      : root_(options.system_root),
        project_(options.project_data),
        sayings_only_(options.sayings_only),
        report_(report) {}

  bool Run(const std::string& out_folder);

 private:
  void ReadOurs();
  void ReadGermanCalendars();
  void ReadHolidayTitles();
  void ReadEnglishCalendars();
  void ReadGcal();
  void AddPerson(const PersonLine& line, int month, int day, int year,
                 const std::string& occupation, const std::string& origin, Counter& counter,
                 const std::string& file);
  void MergeWithOurs();
  void ReadSayings();
  bool Write(const std::string& out_folder);
  void Line(const std::string& text) { report_->lines.push_back(text); }
  void Summarise(const std::string& what, const Counter& counter);

  fs::path root_;
  std::string project_;
  bool sayings_only_;
  ImportReport* report_;

  ChronicleSource ours_;
  std::set<core::Text> our_occupations_;
  std::vector<Candidate> candidates_;
  std::vector<SourceEvent> events_;
  std::vector<SourceFeast> feasts_;
  std::vector<SourceSaying> sayings_;
  std::map<std::string, std::string> new_occupations_;  // German word -> categories
  Counter persons_, events_count_, feasts_count_, sayings_count_;
};

void Importer::ReadOurs() {
  if (project_.empty()) return;
  std::vector<SourceError> errors;
  ReadChronicleSource(project_, &ours_, &errors);
  for (const SourceError& error : errors) Line("unsere Quellen: " + error.Text());
  for (const SourceOccupation& occupation : ours_.occupations)
    our_occupations_.insert(occupation.word);
  Line("unsere Quellen: " + std::to_string(ours_.persons.size()) + " Personen, " +
       std::to_string(ours_.events.size()) + " Ereignisse, " +
       std::to_string(ours_.patrons.size()) + " Namenspatrone, " +
       std::to_string(ours_.feasts.size()) + " Feste");
}

void Importer::AddPerson(const PersonLine& line, int month, int day, int year,
                         const std::string& occupation, const std::string& origin, Counter& counter,
                         const std::string& file) {
  if (occupation.empty()) return counter.skipped.Add("Person ohne Berufswort");
  Candidate candidate;
  candidate.name = SortableName(line.name);
  candidate.words = NameWords(line.name);
  core::PackedDate date = core::PackedDate::Of(year, month, day);
  (line.event == LifeEvent::kBorn ? candidate.born : candidate.died) = date;
  std::string place = GermanPlaceName(line.place);
  if (PlaceHasEnglishWords(place)) {
    counter.skipped.Add("Ort in englischen Wörtern weggelassen");
    place.clear();
  }
  (line.event == LifeEvent::kBorn ? candidate.born_place : candidate.died_place) = place;
  candidate.occupation = occupation;
  candidate.origin = origin;
  (line.event == LifeEvent::kBorn ? candidate.born_origin : candidate.died_origin) = origin;
  // Two halves of one life, or the same fact from a second file.
  for (Candidate& known : candidates_) {
    if (!SamePerson(candidate, known.words, known.name, known.born, known.died)) continue;
    core::PackedDate& slot = line.event == LifeEvent::kBorn ? known.born : known.died;
    std::string& place_slot = line.event == LifeEvent::kBorn ? known.born_place : known.died_place;
    if (!slot.empty() && !DateConflict(slot, date).empty())
      Line("Widerspruch zwischen installierten Dateien, die erste gilt: " + known.name + " " +
           SourceDateText(slot) + " (" + known.origin + ") gegen " + SourceDateText(date) + " (" +
           origin + ")");
    if (slot.empty()) {
      slot = date;
      (line.event == LifeEvent::kBorn ? known.born_origin : known.died_origin) = origin;
    }
    if (place_slot.empty()) place_slot = place;
    if (candidate.words.size() > known.words.size()) {
      known.words = candidate.words;
      known.name = candidate.name;
    }
    ++counter.taken[file];
    return;
  }
  candidates_.push_back(candidate);
  ++counter.taken[file];
}

void Importer::ReadGermanCalendars() {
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
    if (!ReadIfThere(root_ / "usr/share/calendar/de_DE" / name, &text)) {
      Line(name + ": nicht installiert");
      continue;
    }
    for (DatedLine& line : ParseCalendarText(text, &persons_.skipped)) {
      std::string origin = name + ":" + std::to_string(line.line);
      int year = 0;
      std::string body = line.text;
      if (!SplitTrailingYear(&body, &year)) {
        if (line.day != 0 && std::string(file.name) == "kirche") {  // a church feast title
          feasts_.push_back({line.month, line.day, body, "", {InternFileName(origin), line.line}});
          continue;
        }
        persons_.skipped.Add("ohne Jahr");
        continue;
      }
      PersonLine person;
      switch (ParseGermanPersonLine(body, &person)) {
        case LineVerdict::kPerson:
          AddPerson(person, line.month, line.day, year, file.occupation, origin, persons_, name);
          break;
        case LineVerdict::kBaptism:
          persons_.skipped.Add("Taufe, nicht Geburt");
          break;
        case LineVerdict::kNameForm:
          persons_.skipped.Add("Name in einer unbekannten Form");
          break;
        case LineVerdict::kNotAPerson: {
          SourceEvent event;
          event.date = core::PackedDate::Of(year, line.month, line.day);
          event.text = body;  // UTF-8 until written
          event.origin = {InternFileName(origin), line.line};
          events_.push_back(event);
          ++events_count_.taken[name];
          break;
        }
      }
    }
  }
}

void Importer::ReadHolidayTitles() {
  for (const char* path : {"usr/share/calendar/de_DE/calendar.feiertag",
                           "usr/share/calendar/de_AT/calendar.feiertag"}) {
    std::string text;
    if (!ReadIfThere(root_ / path, &text)) continue;
    std::string name = fs::path(path).parent_path().filename().string() + "/calendar.feiertag";
    for (const DatedLine& line : ParseCalendarText(text, &feasts_count_.skipped)) {
      if (line.day == 0) continue;
      feasts_.push_back({line.month,
                         line.day,
                         line.text,
                         "",
                         {InternFileName(name + ":" + std::to_string(line.line)), line.line}});
    }
  }
}

// English lines: "Name born in Place, 1909" or "Name born, 1797, first astronomer ..."
void Importer::ReadEnglishCalendars() {
  for (const char* file : {"calendar.birthday", "calendar.music", "calendar.computer"}) {
    std::string text;
    if (!ReadIfThere(root_ / "usr/share/calendar" / file, &text)) {
      Line(std::string(file) + ": nicht installiert");
      continue;
    }
    for (const DatedLine& line : ParseCalendarText(text, &persons_.skipped)) {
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
        persons_.skipped.Add("ohne Jahr");
        continue;
      }
      body = body.substr(0, at);
      PersonLine person;
      LineVerdict verdict = ParseEnglishPersonLine(body, &person);
      if (verdict == LineVerdict::kNotAPerson) {
        events_count_.skipped.Add("englisches Ereignis (nicht übernommen)");
        continue;
      }
      if (verdict != LineVerdict::kPerson) {
        persons_.skipped.Add("Name in einer unbekannten Form");
        continue;
      }
      person.hint += " " + extra;
      OccupationWord occupation = OccupationFromHint(person.hint);
      if (occupation.word.empty() && std::string(file) == "calendar.music")
        occupation = {"Musiker", "11"};
      if (!occupation.word.empty())
        new_occupations_.emplace(occupation.word, occupation.categories);
      AddPerson(person, line.month, line.day, year, occupation.word,
                std::string(file) + ":" + std::to_string(line.line), persons_, file);
    }
  }
}

void Importer::ReadGcal() {
  for (const char* file : {"lives1", "lives2", "lives3", "lives4", "lives5", "lives6", "gdead"}) {
    std::string text;
    if (!ReadIfThere(root_ / "usr/share/gcal" / file, &text)) {
      Line(std::string("gcal ") + file + ": nicht installiert");
      continue;
    }
    for (const DatedLine& line : ParseGcalText(text, &persons_.skipped)) {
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
        persons_.skipped.Add("ohne Jahr");
        continue;
      }
      PersonLine person;
      LineVerdict verdict = ParseEnglishPersonLine(body, &person);
      if (verdict == LineVerdict::kNotAPerson) {
        events_count_.skipped.Add("englisches Ereignis (nicht übernommen)");
        continue;
      }
      if (verdict != LineVerdict::kPerson) {
        persons_.skipped.Add("Name in einer unbekannten Form");
        continue;
      }
      if (person.place.empty()) person.place = place;
      OccupationWord occupation = OccupationFromHint(person.hint);
      if (!occupation.word.empty())
        new_occupations_.emplace(occupation.word, occupation.categories);
      AddPerson(person, line.month, line.day, year, occupation.word,
                std::string("gcal/") + file + ":" + std::to_string(line.line), persons_,
                std::string("gcal/") + file);
    }
  }
}

void Importer::MergeWithOurs() {
  std::vector<std::set<std::string>> our_words;
  std::vector<NameKeys> our_keys;
  for (const SourcePerson& person : ours_.persons) {
    std::string name = core::Cp437ToUtf8(person.name);
    our_words.push_back(NameWords(name));
    our_keys.push_back(KeysOfName(FamilyWord(name), our_words.back()));
  }
  std::vector<Candidate> kept;
  int matched = 0;
  for (const Candidate& candidate : candidates_) {
    const NameKeys keys = KeysOfName(FamilyWord(candidate.name), candidate.words);
    bool found = false;
    for (std::size_t i = 0; i < ours_.persons.size() && !found; ++i) {
      const SourcePerson& our = ours_.persons[i];
      std::string our_name = core::Cp437ToUtf8(our.name);
      bool same = SamePerson(candidate, our_words[i], our_name, our.born, our.died) ||
                  SameNameInAnySpelling(keys, our_keys[i]) ||
                  (NamesOverlap(candidate.words, our_words[i]) &&
                   SharesADay(candidate, our.born, our.died));
      if (!same) continue;
      found = true;
      ++matched;
      std::string born = DateConflict(our.born, candidate.born);
      std::string died = DateConflict(our.died, candidate.died);
      if (!born.empty())
        Line("Widerspruch, unsere Angabe gilt: " + our_name + " geboren " +
             SourceDateText(our.born) + ", " + candidate.born_origin + " sagt " + born);
      if (!died.empty())
        Line("Widerspruch, unsere Angabe gilt: " + our_name + " gestorben " +
             SourceDateText(our.died) + ", " + candidate.died_origin + " sagt " + died);
    }
    if (!found) kept.push_back(candidate);
  }
  Line("Personen: " + std::to_string(matched) + " aus den installierten Dateien haben wir schon");
  candidates_ = std::move(kept);
}

void Importer::ReadSayings() {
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
      fs::path folder = root_ / "usr/share/games/fortunes/de";
      if (!ReadIfThere(folder / (std::string(file) + ".u8"), &text) &&
          !ReadIfThere(folder / file, &text)) {
        Line(std::string("fortunes ") + file + ": nicht installiert");
        continue;
      }
      for (const FortuneEntry& entry : ParseFortunes(text)) {
        core::Text saying, author;
        if (!CurateSaying(entry, &saying, &author, &sayings_count_.skipped)) continue;
        if (!seen.insert(saying).second) {
          sayings_count_.skipped.Add("derselbe Spruch doppelt");
          continue;
        }
        candidates.emplace_back(saying, author);
        ++sayings_count_.taken[file];
      }
    }
    std::vector<SourceSaying> days = AssignDays(candidates, style.style);
    Line(std::string(style.style == 0 ? "Heiter" : "Besinnlich") + ": " +
         std::to_string(candidates.size()) + " geeignete Sprüche, " + std::to_string(days.size()) +
         " von 366 Tagen belegt");
    sayings_.insert(sayings_.end(), days.begin(), days.end());
  }
}

void Importer::Summarise(const std::string& what, const Counter& counter) {
  std::string line = what + ": übernommen";
  int total = 0;
  for (const auto& [file, count] : counter.taken) {
    line += " " + file + " " + std::to_string(count) + ",";
    total += count;
  }
  line += " zusammen " + std::to_string(total);
  int skipped = 0;
  std::string reasons;
  for (const auto& [reason, count] : counter.skipped.reasons) {
    reasons += "; " + reason + " " + std::to_string(count);
    skipped += count;
  }
  Line(line + "; ausgelassen " + std::to_string(skipped) + reasons);
}

// Converts to code page 437 and checks the stored limits; false (and the reason
// counted) when the row would not build.
bool Fits(const std::string& utf8, std::size_t max_packed, core::Text* out, SkipCounts* skipped,
          const char* what) {
  std::size_t unmapped = 0;
  *out = core::Utf8ToCp437(utf8, &unmapped);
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

bool Importer::Write(const std::string& out_folder) {
  std::error_code error;
  fs::create_directories(out_folder, error);
  // Only what an import writes is cleared: the files it makes and the copies
  // of ours. Any other .tsv there is the user's and stays (and is named).
  std::set<std::string> import_made(std::begin(kImportedFiles), std::end(kImportedFiles));
  if (!project_.empty())
    for (const fs::directory_entry& entry : fs::directory_iterator(project_, error))
      if (entry.path().extension() == ".tsv") import_made.insert(entry.path().filename().string());
  for (const fs::directory_entry& entry : fs::directory_iterator(out_folder, error)) {
    if (entry.path().extension() != ".tsv") continue;
    if (import_made.count(entry.path().filename().string()) != 0 && !fs::is_symlink(entry.path()))
      fs::remove(entry.path(), error);
    else
      Line("nicht von chronik import, bleibt: " + entry.path().string());
  }

  // Our own files, byte for byte.
  if (!project_.empty()) {
    for (const fs::directory_entry& entry : fs::directory_iterator(project_, error)) {
      if (entry.path().extension() != ".tsv") continue;
      fs::copy_file(entry.path(), fs::path(out_folder) / entry.path().filename(),
                    fs::copy_options::overwrite_existing, error);
      if (error)
        return report_->message = entry.path().string() + " lässt sich nicht kopieren", false;
    }
  }

  ChronicleSource imported;
  std::set<core::Text> occupation_words = our_occupations_;
  for (const Candidate& candidate : candidates_) {
    SourcePerson person;
    core::Text occupation;
    if (!Fits(candidate.name, limit::kPersonName, &person.name, &persons_.skipped, "Name") ||
        !Fits(candidate.occupation, limit::kOccupation, &occupation, &persons_.skipped, "Beruf"))
      continue;
    if (!Fits(candidate.born_place, limit::kPlace, &person.born_place, &persons_.skipped, "Ort"))
      person.born_place.clear();
    if (!Fits(candidate.died_place, limit::kPlace, &person.died_place, &persons_.skipped, "Ort"))
      person.died_place.clear();
    person.born = candidate.born;
    person.died = candidate.died;
    person.occupations.push_back(occupation);
    if (occupation_words.insert(occupation).second) {
      SourceOccupation entry;
      entry.word = occupation;
      auto known = new_occupations_.find(candidate.occupation);
      std::string categories = known != new_occupations_.end()
                                   ? known->second
                                   : CategoriesOfOccupation(candidate.occupation);
      for (std::size_t at = 0; at < categories.size();) {
        std::size_t comma = categories.find(',', at);
        int number = std::stoi(categories.substr(at, comma - at));
        entry.categories[static_cast<std::size_t>(number - 1)] = true;
        at = comma == std::string::npos ? categories.size() : comma + 1;
      }
      imported.occupations.push_back(entry);
    }
    imported.persons.push_back(person);
  }

  // An installed event that tells of the same thing as one of ours on the same
  // date (it shares a longer word with it: "Leipzig", "Mauerfall") is left out.
  std::map<std::string, std::vector<std::set<std::string>>> our_events;
  for (const SourceEvent& event : ours_.events)
    our_events[SourceDateText(event.date)].push_back(LongWords(event.text));
  for (const SourceEvent& event : events_) {
    bool told = false;
    if (auto it = our_events.find(SourceDateText(event.date)); it != our_events.end()) {
      const std::set<std::string> words = LongWords(core::Utf8ToCp437(event.text));
      for (const auto& ours : it->second)
        for (const std::string& w : words) told = told || ours.count(w);
    }
    if (told) {
      events_count_.skipped.Add("ein Ereignis von uns an diesem Tag erzählt davon");
      continue;
    }
    SourceEvent row = event;
    if (!Fits(event.text, limit::kEventText, &row.text, &events_count_.skipped, "Ereignistext"))
      continue;
    imported.events.push_back(row);
  }

  std::set<std::pair<int, int>> feast_days;
  for (const SourceFeast& feast : ours_.feasts) feast_days.emplace(feast.month, feast.day);
  for (const SourceFeast& feast : feasts_) {
    if (!feast_days.insert({feast.month, feast.day}).second) {
      feasts_count_.skipped.Add("ein Fest von uns oder ein früherer Titel an diesem Tag");
      continue;
    }
    SourceFeast row = feast;
    std::string title = feast.title;
    std::size_t maybe = title.find(" (maybe)");
    if (maybe != std::string::npos) title.erase(maybe);
    if (!Fits(title, limit::kFeastTitle, &row.title, &feasts_count_.skipped, "Titel")) continue;
    imported.feasts.push_back(row);
    ++feasts_count_.taken[feast.origin.file->substr(0, feast.origin.file->find(':'))];
  }
  imported.sayings = sayings_;

  bool ok = true;
  auto write = [&](const std::string& name, const std::vector<std::string>& header,
                   const std::vector<std::vector<std::string>>& rows) {
    if (!rows.empty() &&
        !WriteTsv(out_folder + "/" + name, header, rows,
                  "von chronik import aus den auf diesem Rechner installierten Dateien gemacht"))
      ok = false;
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
  for (const SourcePerson& p : imported.persons)
    rows.push_back({p.name, SourceDateText(p.born), p.born_place, SourceDateText(p.died),
                    p.died_place, "", p.occupations[0], ""});
  write("persons-imported.tsv", PersonColumns(), rows);
  rows.clear();
  for (const SourceEvent& e : imported.events) rows.push_back({SourceDateText(e.date), e.text});
  write("events-imported.tsv", EventColumns(), rows);
  rows.clear();
  for (const SourceFeast& f : imported.feasts)
    rows.push_back({DayOfYearText(f.month, f.day), f.title, ""});
  write("feasts-imported.tsv", FeastColumns(), rows);
  rows.clear();
  for (const SourceSaying& s : imported.sayings)
    rows.push_back(
        {s.style == 0 ? "Heiter" : "Besinnlich", DayOfYearText(s.month, s.day), s.text, s.author});
  write("sayings.tsv", SayingColumns(), rows);
  if (!ok) report_->message = "kann " + out_folder + " nicht schreiben";

  Line("geschrieben: " + std::to_string(imported.persons.size()) + " Personen, " +
       std::to_string(imported.occupations.size()) + " neue Berufswörter, " +
       std::to_string(imported.events.size()) + " Ereignisse, " +
       std::to_string(imported.feasts.size()) + " Festtitel, " +
       std::to_string(imported.sayings.size()) + " Sprüche");
  return ok;
}

bool Importer::Run(const std::string& out_folder) {
  ReadOurs();
  if (!sayings_only_) {
    ReadGermanCalendars();
    ReadHolidayTitles();
    ReadEnglishCalendars();
    ReadGcal();
    MergeWithOurs();
  }
  ReadSayings();
  bool ok = Write(out_folder);
  if (!sayings_only_) {
    Summarise("Personen", persons_);
    Summarise("Ereignisse", events_count_);
    Summarise("Feste", feasts_count_);
  }
  Summarise("Sprüche", sayings_count_);
  return ok;
}

}  // namespace

ImportReport ImportChronicle(const std::string& out_folder, const ImportOptions& options) {
  ImportReport report;
  Importer importer(options, &report);
  report.ok = importer.Run(out_folder);
  std::string text;
  for (const std::string& line : report.lines) text += line + "\n";
  WriteTextFile(out_folder + "/import-report.txt", text);
  return report;
}

}  // namespace tools
