#include "tools/import_merge.h"

#include <algorithm>
#include <map>
#include <set>

#include "base/cp437.h"
#include "core/names.h"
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

}  // namespace

void AddCandidate(const PersonLine& line, int month, int day, int year,
                  const std::string& occupation, const std::string& origin, Counter& counter,
                  const std::string& file, ImportBatch* batch,
                  std::vector<std::string>* report_lines) {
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
  for (Candidate& known : batch->candidates) {
    if (!SamePerson(candidate, known.words, known.name, known.born, known.died)) continue;
    core::PackedDate& slot = line.event == LifeEvent::kBorn ? known.born : known.died;
    std::string& place_slot = line.event == LifeEvent::kBorn ? known.born_place : known.died_place;
    if (!slot.empty() && !DateConflict(slot, date).empty())
      report_lines->push_back("Widerspruch zwischen installierten Dateien, die erste gilt: " +
                              known.name + " " + SourceDateText(slot) + " (" + known.origin +
                              ") gegen " + SourceDateText(date) + " (" + origin + ")");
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
  batch->candidates.push_back(candidate);
  ++counter.taken[file];
}

void MergeWithOurs(const ChronicleSource& ours, ImportBatch* batch,
                   std::vector<std::string>* report_lines) {
  std::vector<std::set<std::string>> our_words;
  std::vector<NameKeys> our_keys;
  for (const SourcePerson& person : ours.persons) {
    std::string name = base::Cp437ToUtf8(person.name);
    our_words.push_back(NameWords(name));
    our_keys.push_back(KeysOfName(FamilyWord(name), our_words.back()));
  }
  std::vector<Candidate> kept;
  int matched = 0;
  for (const Candidate& candidate : batch->candidates) {
    const NameKeys keys = KeysOfName(FamilyWord(candidate.name), candidate.words);
    bool found = false;
    for (std::size_t i = 0; i < ours.persons.size() && !found; ++i) {
      const SourcePerson& our = ours.persons[i];
      std::string our_name = base::Cp437ToUtf8(our.name);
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
        report_lines->push_back("Widerspruch, unsere Angabe gilt: " + our_name + " geboren " +
                                SourceDateText(our.born) + ", " + candidate.born_origin + " sagt " +
                                born);
      if (!died.empty())
        report_lines->push_back("Widerspruch, unsere Angabe gilt: " + our_name + " gestorben " +
                                SourceDateText(our.died) + ", " + candidate.died_origin + " sagt " +
                                died);
    }
    if (!found) kept.push_back(candidate);
  }
  report_lines->push_back("Personen: " + std::to_string(matched) +
                          " aus den installierten Dateien haben wir schon");
  batch->candidates = std::move(kept);
}

void DropEventsWeTell(const ChronicleSource& ours, ImportBatch* batch) {
  std::map<std::string, std::vector<std::set<std::string>>> our_events;
  for (const SourceEvent& event : ours.events)
    our_events[SourceDateText(event.date)].push_back(LongWords(event.text));
  std::vector<SourceEvent> kept;
  for (const SourceEvent& event : batch->events) {
    bool told = false;
    if (auto it = our_events.find(SourceDateText(event.date)); it != our_events.end()) {
      const std::set<std::string> words = LongWords(base::Utf8ToCp437(event.text));
      for (const auto& our_words : it->second)
        for (const std::string& w : words) told = told || our_words.count(w);
    }
    if (told) {
      batch->events_count.skipped.Add("ein Ereignis von uns an diesem Tag erzählt davon");
      continue;
    }
    kept.push_back(event);
  }
  batch->events = std::move(kept);
}

void DropFeastsOnTakenDays(const ChronicleSource& ours, ImportBatch* batch) {
  std::set<std::pair<int, int>> feast_days;
  for (const SourceFeast& feast : ours.feasts) feast_days.emplace(feast.month, feast.day);
  std::vector<SourceFeast> kept;
  for (const SourceFeast& feast : batch->feasts) {
    if (!feast_days.insert({feast.month, feast.day}).second) {
      batch->feasts_count.skipped.Add("ein Fest von uns oder ein früherer Titel an diesem Tag");
      continue;
    }
    kept.push_back(feast);
  }
  batch->feasts = std::move(kept);
}

}  // namespace tools
