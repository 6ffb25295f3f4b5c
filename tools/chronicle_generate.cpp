#include "tools/chronicle_generate.h"

#include "base/cp437.h"
#include "core/dates.h"

namespace tools {
namespace {

class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
  template <typename T, std::size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Below(N)];
  }

 private:
  std::uint64_t state_;
};

constexpr const char* kSyllables[] = {"ber", "lin",  "ham",  "burg", "mün", "chen", "kar", "stadt",
                                      "au",  "dorf", "wald", "hei",  "del", "ro",   "sen", "fel",
                                      "ten", "bach", "lo",   "ma",   "ri",  "ul",   "kir", "born"};
constexpr const char* kGivenNames[] = {
    "Anna",  "Johann",  "Maria", "Friedrich", "Elisabeth", "Karl",   "Sophie", "Heinrich",
    "Clara", "Wilhelm", "Luise", "Otto",      "Margarete", "Ludwig", "Agnes",  "Paul"};
constexpr const char* kNationalities[] = {
    "deutscher",    "deutsche",   "österreichischer", "schweizer", "französischer",
    "italienische", "englischer", "polnischer",       "dänische",  "russischer"};
struct Occupation {
  const char* word;
  const char* categories;
};
constexpr Occupation kOccupations[] = {
    {"Architekt", "1"},     {"Philosoph", "2"},    {"Arzt", "3"},         {"Chemiker", "4"},
    {"Botaniker", "5"},     {"Schauspieler", "6"}, {"Reformer", "7"},     {"Goldschmied", "8"},
    {"Theologe", "9"},      {"Dichter", "10"},     {"Komponist", "11"},   {"Maler", "12"},
    {"Mathematiker", "13"}, {"Läufer", "14"},      {"Ingenieur", "15"},   {"Kaufmann", "16"},
    {"General", "17"},      {"Politiker", "18"},   {"Erfinder", "15,16"}, {"Sängerin", "6,11"}};
constexpr const char* kDescriptionParts[] = {"Professor in ",
                                             "Mitbegründer der Akademie in ",
                                             "Präsident des Vereins in ",
                                             "Erfinder einer Maschine aus ",
                                             "wirkte lange in ",
                                             "Entdecker eines Sterns über "};
constexpr const char* kEventParts[] = {"In {} wird eine neue Brücke eröffnet.",
                                       "Großer Brand in {}.",
                                       "In {} wird der Grundstein des Rathauses gelegt.",
                                       "Ein Friedensvertrag wird in {} unterzeichnet.",
                                       "Die erste Eisenbahn erreicht {}.",
                                       "In {} erscheint die erste Zeitung."};

std::string Capitalised(std::string word) {
  if (!word.empty() && word[0] >= 'a' && word[0] <= 'z') word[0] = static_cast<char>(word[0] - 32);
  return word;
}

// Code page 437 from the UTF-8 literals above.
std::string Cp(const std::string& utf8) {
  return base::Utf8ToCp437(utf8);
}

// A made-up word of code page 437 text (the syllables are written in UTF-8).
std::string Word(Random& random, std::size_t syllables) {
  std::string word;
  for (std::size_t i = 0; i < syllables; ++i) word += random.Pick(kSyllables);
  return Cp(Capitalised(word));
}

core::PackedDate RandomDate(Random& random, int from_year, int to_year) {
  int year =
      from_year + static_cast<int>(random.Below(static_cast<std::size_t>(to_year - from_year + 1)));
  int month = 1 + static_cast<int>(random.Below(12));
  // Every day of the month, the 29th of February in leap years only.
  const int days = core::DaysInMonth(core::PackedDate::Of(year, month, 1));
  int day = 1 + static_cast<int>(random.Below(static_cast<std::size_t>(days)));
  return core::PackedDate::Of(year, month, day);
}

}  // namespace

ChronicleSource GenerateChronicleSource(std::size_t persons, std::size_t events,
                                        std::uint64_t seed) {
  ChronicleSource source;
  Random random(seed);
  for (const Occupation& occupation : kOccupations) {
    SourceOccupation entry;
    entry.word = Cp(occupation.word);
    for (const char* c = occupation.categories; *c;) {
      int number = 0;
      while (*c >= '0' && *c <= '9') number = number * 10 + (*c++ - '0');
      entry.categories[static_cast<std::size_t>(number - 1)] = true;
      if (*c == ',') ++c;
    }
    source.occupations.push_back(entry);
  }
  // A pool of places so that the place table stays far below its limit.
  std::vector<std::string> places;
  for (int i = 0; i < 3000; ++i) places.push_back(Word(random, 2 + random.Below(2)));

  source.persons.reserve(persons);
  for (std::size_t i = 0; i < persons; ++i) {
    SourcePerson person;
    person.name = Word(random, 2) + ", " + Cp(random.Pick(kGivenNames));
    person.born = RandomDate(random, 1583, 1990);
    if (random.Below(20) == 0) person.born.day = 0;  // some days are not known
    if (random.Below(4) != 0) {
      person.died =
          RandomDate(random, core::YearOf(person.born) + 20, core::YearOf(person.born) + 90);
      if (core::YearOf(person.died) > 2025) person.died = core::kEmptyDate;
    }
    person.born_place = places[random.Below(places.size())];
    if (!person.died.empty()) person.died_place = places[random.Below(places.size())];
    person.nationalities.push_back(Cp(random.Pick(kNationalities)));
    if (random.Below(10) == 0) person.nationalities.push_back(Cp(random.Pick(kNationalities)));
    std::size_t occupations = 1 + random.Below(3);
    for (std::size_t k = 0; k < occupations; ++k) {
      core::Text word = Cp(random.Pick(kOccupations).word);
      bool seen = false;
      for (const core::Text& have : person.occupations) seen = seen || have == word;
      if (!seen) person.occupations.push_back(word);
    }
    person.description = Cp(random.Pick(kDescriptionParts)) + places[random.Below(places.size())];
    source.persons.push_back(std::move(person));
  }
  source.events.reserve(events);
  for (std::size_t i = 0; i < events; ++i) {
    SourceEvent event;
    event.date = RandomDate(random, 1583, 2025);
    std::string text = Cp(random.Pick(kEventParts));
    text.replace(text.find("{}"), 2, places[random.Below(places.size())]);
    event.text = text;
    source.events.push_back(std::move(event));
  }
  for (int month = 1; month <= 12; ++month) {
    SourcePatron patron;
    patron.month = month;
    patron.day = 1 + static_cast<int>(random.Below(28));
    patron.name = Cp(random.Pick(kGivenNames));
    patron.description = "Heilige aus " + places[random.Below(places.size())];
    source.patrons.push_back(patron);
  }
  return source;
}

}  // namespace tools
