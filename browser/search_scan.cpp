#include "browser/search_scan.h"

#include <map>
#include <optional>
#include <string>

#include "browser/chronicle_day_source.h"
#include "core/names.h"
#include "core/packed_text.h"
#include "core/person_codes.h"
#include "store/chronicle_records.h"

namespace browser {
namespace {

using core::Text;
using core::UnpackText;
using store::ChronicleFile;

// Walks every entry of one index in key order; visit gets the stored record and
// returns false to stop.
class IndexWalk {
 public:
  IndexWalk(store::IdxHandle set, int key) : set_(set), key_(key) {}
  long Total() const {
    const std::int32_t n = store::IdxKeyCount(set_, key_);
    return store::IdxOk() && n > 0 ? n : 0;
  }
  template <typename Visit>
  void Run(const ScanHooks& hooks, long* count, long total, Visit visit) {
    std::string found;
    store::RecordRef ref = 0;
    store::IdxFindAtLeast(set_, key_, ref, found);
    std::string stored;
    while (store::IdxOk()) {
      ++*count;
      if (hooks.progress && !hooks.progress(*count, total)) return;
      if (!store::ReadVariableRecord(set_, ref, &stored)) return;
      if (!visit(std::string_view(stored))) return;
      if (hooks.between && !hooks.between()) return;
      store::IdxStepNext(set_, key_, ref, found);
    }
  }

 private:
  store::IdxHandle set_;
  int key_;
};

bool Hit(const ScanHooks& hooks, const std::vector<Text>& lines, long* hits) {
  ++*hits;
  return !hooks.hit || hooks.hit(lines);
}

long ScanFeasts(store::ChronicleFiles& files, const Text& term, const ScanHooks& hooks) {
  const Text folded = core::SearchFold(term);
  IndexWalk walk(files.set(ChronicleFile::kFeasts), store::kDayKeyNumber);
  long count = 0, hits = 0;
  walk.Run(hooks, &count, walk.Total(), [&](std::string_view stored) {
    store::FeastRecord f;
    if (!store::DecodeFeast(stored, &f)) return true;
    const FeastEntry entry{UnpackText(f.title), UnpackText(f.description)};
    if (!FeastMatches(entry, folded)) return true;
    return Hit(hooks, FeastResult(f.month, f.day, entry), &hits);
  });
  return hits;
}

long ScanPatrons(store::ChronicleFiles& files, const Text& term, const ScanHooks& hooks) {
  const Text folded = core::SearchFold(term);
  IndexWalk walk(files.set(ChronicleFile::kPatrons), store::kDayKeyNumber);
  long count = 0, hits = 0;
  walk.Run(hooks, &count, walk.Total(), [&](std::string_view stored) {
    store::PatronRecord p;
    if (!store::DecodePatron(stored, &p)) return true;
    const Text name = UnpackText(p.name);
    // The name decides; the other texts are unpacked for a hit only.
    if (!FoldedContains(core::SearchFold(name), folded)) return true;
    const PatronEntry entry{name, UnpackText(p.description), UnpackText(p.birth),
                            UnpackText(p.death), UnpackText(p.lifetime)};
    return Hit(hooks, PatronResult(p.month, p.day, entry), &hits);
  });
  return hits;
}

long ScanEvents(store::ChronicleFiles& files, const std::array<Text, 5>& keywords,
                const ScanHooks& hooks) {
  std::array<Text, 5> folded;
  for (std::size_t i = 0; i < folded.size(); ++i) folded[i] = core::SearchFold(keywords[i]);
  IndexWalk walk(files.set(ChronicleFile::kEvents), store::kDayKeyNumber);
  long count = 0, hits = 0;
  walk.Run(hooks, &count, walk.Total(), [&](std::string_view stored) {
    store::EventRecord e;
    if (!store::DecodeEvent(stored, &e)) return true;
    const EventEntry entry{e.date, UnpackText(e.text)};
    if (!EventMatches(entry, folded)) return true;
    return Hit(hooks, EventResult(entry), &hits);
  });
  return hits;
}

long ScanPersonal(store::ChronicleFiles& files, const Text& name, const Text& keyword,
                  const ScanHooks& hooks) {
  const Text folded_name = core::SearchFold(name), folded_keyword = core::SearchFold(keyword);
  IndexWalk walk(files.set(ChronicleFile::kPersonal), store::kDayKeyNumber);
  long count = 0, hits = 0;
  walk.Run(hooks, &count, walk.Total(), [&](std::string_view stored) {
    store::PersonalRecord e;
    if (!store::DecodePersonal(stored, &e)) return true;
    const PersonalEntry entry{e.date, e.name, {e.lines[0], e.lines[1], e.lines[2]}};
    if (!PersonalMatches(entry, folded_name, folded_keyword)) return true;
    return Hit(hooks, PersonalResult(entry), &hits);
  });
  return hits;
}

// Reads every record of a fixed-record file and keeps the numbers of those
// whose folded text holds the term. False when the scan was stopped.
template <typename Number, typename TextOf>
bool CollectNumbers(store::FixedFile& file, const Text& folded_term, const ScanHooks& hooks,
                    std::set<Number>* numbers, TextOf text_of) {
  if (!file.is_open()) return true;
  const long total = static_cast<long>(file.record_count());
  std::string record;
  for (long n = 1; n <= total; ++n) {
    if (hooks.progress && !hooks.progress(n, total)) return false;
    if (!file.Read(static_cast<std::uint32_t>(n), &record)) break;
    if (FoldedContains(core::SearchFold(text_of(record)), folded_term))
      numbers->insert(static_cast<Number>(n));
    if (hooks.between && !hooks.between()) return false;
  }
  return true;
}

long ScanPersons(store::ChronicleFiles& files, const PersonSearchTerms& terms,
                 const ScanHooks& hooks) {
  PersonSearchScope scope;
  scope.folded = FoldTerms(terms);
  if (!scope.folded.occupation.empty() &&
      !CollectNumbers(files.fixed(ChronicleFile::kOccupations), scope.folded.occupation, hooks,
                      &scope.occupations, [](const std::string& record) {
                        return UnpackText(store::DecodeOccupation(record).word);
                      }))
    return 0;
  if (!scope.folded.nationality.empty() &&
      !CollectNumbers(files.fixed(ChronicleFile::kNationalities), scope.folded.nationality, hooks,
                      &scope.nationalities, [](const std::string& record) {
                        return UnpackText(store::FixedRecordText(record));
                      }))
    return 0;
  // The texts of the hits are looked up once per record number.
  ChronicleDaySource lookups(files, "");
  std::map<std::uint8_t, Text> nationality_texts;
  std::map<std::uint16_t, Text> place_texts;
  std::map<std::uint16_t, std::optional<Text>> occupation_texts;
  auto nationality = [&](std::uint8_t n) -> const Text& {
    auto [at, added] = nationality_texts.try_emplace(n);
    if (added) at->second = lookups.Nationality(n);
    return at->second;
  };
  auto place = [&](std::uint16_t n) -> const Text& {
    auto [at, added] = place_texts.try_emplace(n);
    if (added) at->second = lookups.Place(n);
    return at->second;
  };
  auto occupation = [&](std::uint16_t n) -> const std::optional<Text>& {
    auto [at, added] = occupation_texts.try_emplace(n);
    if (added) {
      Text word;
      CategoryFlags flags{};
      if (lookups.Occupation(n, &word, &flags)) at->second = word;
    }
    return at->second;
  };

  PersonSearchScope numbers_only = scope;
  numbers_only.folded.name.clear();
  IndexWalk walk(files.set(ChronicleFile::kPersons), store::kBirthKey);
  long count = 0, hits = 0;
  PersonSearchRecord person;
  store::PersonRecord p;
  walk.Run(hooks, &count, walk.Total(), [&](std::string_view stored) {
    if (!store::DecodePerson(stored, &p)) return true;
    person.birth = p.born;
    person.death = p.died;
    person.nationality[0] = p.nationalities[0];
    person.nationality[1] = p.nationalities[1];
    for (std::size_t i = 0; i < 3; ++i) person.occupation[i] = p.occupations[i];
    // The dates and the numbers decide before any text is unpacked.
    person.name.clear();
    person.description.clear();
    if (!PersonMatches(person, numbers_only)) return true;
    person.name = UnpackText(p.name);
    // The description only adds a way to match the name term, so a person that
    // matches without it matches with it; it is expanded only when needed.
    bool expanded = false;
    auto expand = [&] {
      if (expanded) return;
      person.description = UnpackText(p.description);
      core::ExpandPersonCodes(person.description);
      expanded = true;
    };
    if (!PersonMatches(person, scope)) {
      if (scope.folded.name.empty()) return true;
      expand();
      if (!PersonMatches(person, scope)) return true;
    }
    expand();
    PersonResultTexts texts;
    for (std::uint8_t n : p.nationalities) {
      if (n == 0 || nationality(n).empty()) continue;
      if (!texts.nationalities.empty()) texts.nationalities += "-";
      texts.nationalities += nationality(n);
    }
    for (std::uint16_t o : p.occupations)
      if (o != 0 && occupation(o)) texts.occupations.push_back(*occupation(o));
    texts.birth_place = p.born_place ? place(p.born_place) : Text();
    texts.death_place = p.died_place ? place(p.died_place) : Text();
    return Hit(hooks, PersonResult(person, texts), &hits);
  });
  return hits;
}

}  // namespace

bool SearchTerms::Empty(SearchKind kind) const {
  switch (kind) {
    case SearchKind::kFeasts:
      return feast.empty();
    case SearchKind::kPatrons:
      return patron.empty();
    case SearchKind::kEvents:
      for (const Text& k : keywords)
        if (!k.empty()) return false;
      return true;
    case SearchKind::kPersons:
      return person.Empty();
    case SearchKind::kPersonal:
      return personal_name.empty() && personal_keyword.empty();
  }
  return true;
}

long RunSearchScan(store::ChronicleFiles& files, SearchKind kind, const SearchTerms& terms,
                   const ScanHooks& hooks) {
  switch (kind) {
    case SearchKind::kFeasts:
      return ScanFeasts(files, terms.feast, hooks);
    case SearchKind::kPatrons:
      return ScanPatrons(files, terms.patron, hooks);
    case SearchKind::kEvents:
      return ScanEvents(files, terms.keywords, hooks);
    case SearchKind::kPersons:
      return ScanPersons(files, terms.person, hooks);
    case SearchKind::kPersonal:
      return ScanPersonal(files, terms.personal_name, terms.personal_keyword, hooks);
  }
  return 0;
}

}  // namespace browser
