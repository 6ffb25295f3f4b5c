#include "tools/import_persons.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace tools {
namespace {

std::string Trim(const std::string& text) {
  std::size_t begin = text.find_first_not_of(" ,");
  if (begin == std::string::npos) return "";
  std::size_t end = text.find_last_not_of(" ,.");
  return text.substr(begin, end - begin + 1);
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

std::string Join(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to; ++i) out += (i > from ? " " : "") + words[i];
  return out;
}

bool IsParticle(const std::string& word) {
  static const char* kParticles[] = {"von",   "van", "de", "da",  "di",  "du",  "zu", "del",
                                     "della", "le",  "la", "vom", "ter", "ten", "y"};
  for (const char* particle : kParticles)
    if (word == particle) return true;
  return false;
}

bool IsRomanNumeral(const std::string& word) {
  return !word.empty() && word.find_first_not_of("IVXL.") == std::string::npos;
}

// Removes "(...)" parts: "(Louis) Hector Berlioz" -> "Hector Berlioz".
std::string WithoutParentheses(const std::string& text) {
  std::string out;
  int depth = 0;
  for (char c : text) {
    if (c == '(')
      ++depth;
    else if (c == ')')
      depth = std::max(0, depth - 1);
    else if (depth == 0)
      out.push_back(c);
  }
  std::string collapsed;
  for (char c : out)
    if (!(c == ' ' && (collapsed.empty() || collapsed.back() == ' '))) collapsed.push_back(c);
  return Trim(collapsed);
}

// A name: words that start with a capital letter (or are particles or
// initials), no digits or quotes, at most six words.
bool LooksLikeName(const std::string& name) {
  if (name.empty() || name.find_first_of("0123456789\"/;:!?") != std::string::npos) return false;
  std::vector<std::string> words = Words(name);
  if (words.empty() || words.size() > 6) return false;
  for (const std::string& word : words) {
    unsigned char first = static_cast<unsigned char>(word[0]);
    bool capital = (first >= 'A' && first <= 'Z') || first >= 0xC0;  // also accented capitals
    if (!capital && !IsParticle(word) && word != "der" && word != "die" && word != "the")
      return false;
  }
  unsigned char first = static_cast<unsigned char>(words[0][0]);
  return (first >= 'A' && first <= 'Z') || first >= 0xC0;
}

std::string StripTitles(std::string name) {
  static const char* kTitles[] = {"Sir ", "Dr. ", "Dame ", "Saint ", "St. ", "Lord "};
  for (const char* title : kTitles)
    if (name.compare(0, std::strlen(title), title) == 0) name.erase(0, std::strlen(title));
  return name;
}

// Lower-case ASCII and the accented Latin letters folded to their base letter.
std::string Fold(const std::string& text) {
  struct Pair {
    const char* from;
    const char* to;
  };
  static const Pair kFolds[] = {
      {"ä", "a"}, {"ö", "o"}, {"ü", "u"}, {"Ä", "a"}, {"Ö", "o"}, {"Ü", "u"}, {"ß", "ss"},
      {"é", "e"}, {"è", "e"}, {"ê", "e"}, {"ë", "e"}, {"á", "a"}, {"à", "a"}, {"â", "a"},
      {"å", "a"}, {"ó", "o"}, {"ò", "o"}, {"ô", "o"}, {"ø", "o"}, {"í", "i"}, {"ì", "i"},
      {"î", "i"}, {"ï", "i"}, {"ú", "u"}, {"ù", "u"}, {"û", "u"}, {"ñ", "n"}, {"ç", "c"},
      {"É", "e"}, {"Š", "s"}, {"š", "s"}, {"č", "c"}, {"Č", "c"}, {"ř", "r"}, {"ž", "z"},
      {"ł", "l"}, {"ń", "n"}, {"ś", "s"}, {"ć", "c"}, {"ő", "o"}, {"ű", "u"}};
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    bool folded = false;
    for (const Pair& pair : kFolds) {
      std::size_t length = std::strlen(pair.from);
      if (text.compare(i, length, pair.from) == 0) {
        out += pair.to;
        i += length;
        folded = true;
        break;
      }
    }
    if (folded) continue;
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(text[i]))));
    ++i;
  }
  return out;
}

// Position of the first whole word `word` in text (preceded by a blank).
std::size_t FindWord(const std::string& text, const std::string& word) {
  std::size_t at = 0;
  while ((at = text.find(" " + word, at)) != std::string::npos) {
    std::size_t end = at + 1 + word.size();
    if (end == text.size() || text[end] == ' ' || text[end] == ',') return at;
    at = end;
  }
  return std::string::npos;
}

struct HintEntry {
  const char* english;
  OccupationWord german;
};

// English occupation words of the date files and the German words we print.
const HintEntry kHintTable[] = {
    {"song writer", {"Liedermacher", "11"}},
    {"songwriter", {"Liedermacher", "11"}},
    {"composer", {"Komponist", "11"}},
    {"poet", {"Dichter", "10"}},
    {"novelist", {"Schriftsteller", "10"}},
    {"writer", {"Schriftsteller", "10"}},
    {"author", {"Schriftsteller", "10"}},
    {"playwright", {"Dramatiker", "10,6"}},
    {"actress", {"Schauspielerin", "6"}},
    {"actor", {"Schauspieler", "6"}},
    {"singer", {"Sänger", "11"}},
    {"pianist", {"Pianist", "11"}},
    {"conductor", {"Dirigent", "11"}},
    {"violinist", {"Geiger", "11"}},
    {"guitarist", {"Gitarrist", "11"}},
    {"jazz", {"Jazzmusiker", "11"}},
    {"astronomer", {"Astronom", "4,5"}},
    {"physicist", {"Physiker", "4"}},
    {"chemist", {"Chemiker", "4"}},
    {"inventor", {"Erfinder", "15"}},
    {"mathematician", {"Mathematiker", "13"}},
    {"painter", {"Maler", "12"}},
    {"sculptor", {"Bildhauer", "12"}},
    {"philosopher", {"Philosoph", "2"}},
    {"president", {"Politiker", "18"}},
    {"statesman", {"Staatsmann", "18"}},
    {"politician", {"Politiker", "18"}},
    {"general", {"General", "17"}},
    {"explorer", {"Forschungsreisender", "5"}},
    {"scientist", {"Wissenschaftler", "4"}},
    {"engineer", {"Ingenieur", "15"}},
    {"architect", {"Architekt", "1"}},
    {"dancer", {"Tänzer", "6"}},
    {"economist", {"Ökonom", "16"}},
    {"biologist", {"Biologe", "3"}},
    {"physician", {"Arzt", "3"}},
    {"naturalist", {"Naturforscher", "5"}},
    {"aviator", {"Flieger", "15"}},
    {"industrialist", {"Industrieller", "16"}},
    {"psychologist", {"Psychologe", "3"}},
    {"boxer", {"Boxer", "14"}},
    {"baseball", {"Baseballspieler", "14"}},
    {"comedian", {"Komiker", "6"}},
    {"cartoonist", {"Zeichner", "12"}},
    {"photographer", {"Fotograf", "12"}},
    {"theologian", {"Theologe", "9"}},
    {"reformer", {"Reformer", "7"}},
    {"feminist", {"Frauenrechtlerin", "7"}},
};
}  // namespace

LineVerdict ParseGermanPersonLine(const std::string& text, PersonLine* person) {
  *person = PersonLine{};
  std::size_t at = std::string::npos;
  std::string verb;
  for (const char* candidate : {"geboren", "gestorben", "getauft"}) {
    std::size_t found = FindWord(text, candidate);
    if (found < at) {
      at = found;
      verb = candidate;
    }
  }
  if (at == std::string::npos) return LineVerdict::kNotAPerson;
  if (verb == "getauft") return LineVerdict::kBaptism;
  std::string before = text.substr(0, at);
  std::string after = Trim(text.substr(at + 1 + verb.size()));
  if (!after.empty()) {
    if (after.compare(0, 3, "in ") != 0) return LineVerdict::kNotAPerson;
    person->place = Trim(after.substr(3));
  }
  std::size_t in = before.find(" in ");
  if (in != std::string::npos) {
    if (!person->place.empty()) return LineVerdict::kNotAPerson;
    person->place = Trim(before.substr(in + 4));
    before = before.substr(0, in);
  }
  person->name = WithoutParentheses(before);
  person->event = verb == "geboren" ? LifeEvent::kBorn : LifeEvent::kDied;
  return LooksLikeName(person->name) ? LineVerdict::kPerson : LineVerdict::kNameForm;
}

LineVerdict ParseEnglishPersonLine(const std::string& text, PersonLine* person) {
  *person = PersonLine{};
  struct Verb {
    const char* words;
    LifeEvent event;
  };
  static const Verb kVerbs[] = {{"is born", LifeEvent::kBorn},
                                {"was born", LifeEvent::kBorn},
                                {"born", LifeEvent::kBorn},
                                {"dies", LifeEvent::kDied},
                                {"died", LifeEvent::kDied}};
  std::size_t at = std::string::npos;
  const Verb* verb = nullptr;
  for (const Verb& candidate : kVerbs) {
    std::size_t found = FindWord(text, candidate.words);
    if (found < at) {
      at = found;
      verb = &candidate;
    }
  }
  if (verb == nullptr) return LineVerdict::kNotAPerson;
  std::string before = Trim(text.substr(0, at));
  std::string after = text.substr(at + 1 + std::strlen(verb->words));
  std::size_t comma = before.find(',');
  if (comma != std::string::npos) {
    person->hint = before.substr(comma + 1);
    before = before.substr(0, comma);
  }
  std::size_t in = after.find(" in ");
  if (in != std::string::npos) {
    std::string place = after.substr(in + 4);
    std::size_t end = place.find(',');
    person->place = Trim(place.substr(0, end));
    if (end != std::string::npos) person->hint += " " + place.substr(end + 1);
    person->hint += " " + after.substr(0, in);
  } else {
    person->hint += " " + after;
  }
  person->name = StripTitles(WithoutParentheses(before));
  person->event = verb->event;
  return LooksLikeName(person->name) ? LineVerdict::kPerson : LineVerdict::kNameForm;
}

std::string SortableName(const std::string& reading_order) {
  static const char* kDoubleFamilyNames[] = {"Mendelssohn Bartholdy", "Lloyd Webber",
                                             "Vaughan Williams",      "Ortega y Gasset",
                                             "García Márquez",        "Lloyd George"};
  std::vector<std::string> words = Words(reading_order);
  if (words.size() < 2) return reading_order;
  for (const std::string& word : words)
    if (word == "der" || word == "die" || word == "the" || IsRomanNumeral(word))
      return reading_order;
  std::size_t family_from = words.size() - 1;
  for (const char* double_name : kDoubleFamilyNames) {
    std::size_t count = Words(double_name).size();
    if (words.size() > count && Join(words, words.size() - count, words.size()) == double_name)
      family_from = words.size() - count;
  }
  std::size_t given_to = family_from;
  while (given_to > 1 && IsParticle(words[given_to - 1])) --given_to;
  return Join(words, family_from, words.size()) + ", " + Join(words, 0, given_to) +
         (given_to < family_from ? " " + Join(words, given_to, family_from) : "");
}

std::set<std::string> NameWords(const std::string& name) {
  std::string cleaned;
  for (char c : Fold(name)) cleaned.push_back(c == ',' || c == '-' ? ' ' : c);
  std::set<std::string> words;
  for (const std::string& word : Words(cleaned)) {
    if (IsParticle(word) || word == "der" || word == "die" || word == "the") continue;
    if (word.find('.') != std::string::npos || word.size() == 1) continue;  // initials
    words.insert(word);
  }
  return words;
}

std::string FamilyWord(const std::string& sortable_name) {
  std::size_t comma = sortable_name.find(',');
  return Fold(comma == std::string::npos ? sortable_name : sortable_name.substr(0, comma));
}

OccupationWord OccupationFromHint(const std::string& hint) {
  std::string folded = " " + Fold(hint) + " ";
  for (char& c : folded)
    if (!std::isalpha(static_cast<unsigned char>(c))) c = ' ';
  std::size_t best = std::string::npos;
  OccupationWord found;
  for (const HintEntry& entry : kHintTable) {
    std::size_t at = folded.find(std::string(" ") + entry.english);
    if (at < best) {
      best = at;
      found = entry.german;
    }
  }
  return found;
}

std::string CategoriesOfOccupation(const std::string& german_word) {
  static const OccupationWord kDefaults[] = {{"Komponist", "11"},      {"Schriftsteller", "10"},
                                             {"Wissenschaftler", "4"}, {"Theologe", "9"},
                                             {"Musiker", "11"},        {"Politiker", "18"}};
  for (const OccupationWord& entry : kDefaults)
    if (entry.word == german_word) return entry.categories;
  for (const HintEntry& entry : kHintTable)
    if (entry.german.word == german_word) return entry.german.categories;
  return "";
}

std::string GermanPlaceName(const std::string& place) {
  static const std::pair<const char*, const char*> kExonyms[] = {
      {"Vienna", "Wien"},
      {"Munich", "München"},
      {"Cologne", "Köln"},
      {"Nuremberg", "Nürnberg"},
      {"Hanover", "Hannover"},
      {"Brunswick", "Braunschweig"},
      {"Prague", "Prag"},
      {"Warsaw", "Warschau"},
      {"Moscow", "Moskau"},
      {"Rome", "Rom"},
      {"Venice", "Venedig"},
      {"Florence", "Florenz"},
      {"Naples", "Neapel"},
      {"Milan", "Mailand"},
      {"Lisbon", "Lissabon"},
      {"Copenhagen", "Kopenhagen"},
      {"Brussels", "Brüssel"},
      {"Athens", "Athen"},
      {"Kiev", "Kiew"},
      {"Geneva", "Genf"},
      {"Zurich", "Zürich"},
      {"The Hague", "Den Haag"},
      {"St. Petersburg", "Sankt Petersburg"},
      {"Bucharest", "Bukarest"},
      {"Belgrade", "Belgrad"},
      {"New York City", "New York"},
      {"Antwerp", "Antwerpen"},
      {"Salzburg, Austria", "Salzburg"},
      {"Genoa", "Genua"},
      {"Seville", "Sevilla"},
      {"Cracow", "Krakau"},
      {"Krakow", "Krakau"},
      {"Danzig", "Danzig"},
      {"Gdansk", "Danzig"},
      {"Breslau", "Breslau"},
      {"Strasbourg", "Straßburg"},
      {"Aix-la-Chapelle", "Aachen"},
      {"Mainz", "Mainz"},
      {"Frankfurt", "Frankfurt am Main"},
      {"Padua", "Padua"},
      {"Stockholm", "Stockholm"},
      {"Bruges", "Brügge"},
      {"Ghent", "Gent"},
      {"Leghorn", "Livorno"},
  };
  for (const auto& [english, german] : kExonyms)
    if (place == english) return german;
  return place;
}

bool PlaceHasEnglishWords(const std::string& place) {
  static const std::set<std::string> kEnglish = {
      "the",        "of",    "on",  "in",   "at",     "near",     "within",
      "minutes",    "from",  "and", "by",   "crash",  "after",    "while",
      "during",     "his",   "her", "home", "county", "hospital", "accident",
      "motorcycle", "plane", "car", "upon", "outside"};
  for (const std::string& word : Words(Fold(place)))
    if (kEnglish.count(word)) return true;
  return false;
}

}  // namespace tools
