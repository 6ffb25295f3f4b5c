// Persons from the installed date files: reading a German or English
// birth/death line, turning a name in reading order into the sortable form of
// the sources, translating an occupation word or a place name through small
// tables of our own, and deciding whether two entries are the same person.
// Texts are UTF-8.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace tools {

enum class LifeEvent { kBorn, kDied };

struct PersonLine {
  std::string name;  // reading order, as in the file
  LifeEvent event = LifeEvent::kBorn;
  std::string place;  // as in the file, "" when none
  std::string hint;   // other words of the line (occupation words are looked for there)
};

enum class LineVerdict { kPerson, kNotAPerson, kBaptism, kNameForm };

// "<Name> in <Ort> geboren", "<Name> geboren in <Ort>", "<Name> gestorben" ...
// (the year already split off).
LineVerdict ParseGermanPersonLine(const std::string& text, PersonLine* person);
// "<Name> born in <Place>", "<Name>, singer, dies", "<Name> is born" ...
LineVerdict ParseEnglishPersonLine(const std::string& text, PersonLine* person);

// "Johann Wolfgang von Goethe" -> "Goethe, Johann Wolfgang von"; names of one
// word, regnal names and epithets ("Karl der Große", "Ludwig XIV") stay as
// they are; a few double family names are known.
std::string SortableName(const std::string& reading_order);

// The folded words of a name without particles and initials, for matching.
std::set<std::string> NameWords(const std::string& name);
// The family name of a sortable name (the part before the comma), folded.
std::string FamilyWord(const std::string& sortable_name);

// German occupation word for an English hint ("" when none is known), with
// its categories ("10", "11,6").
struct OccupationWord {
  std::string word;
  std::string categories;
};
OccupationWord OccupationFromHint(const std::string& hint);
// Categories of a German occupation word that the importer may add.
std::string CategoriesOfOccupation(const std::string& german_word);

// The German name of a place where our table has one, else the place itself.
std::string GermanPlaceName(const std::string& place);
// Whether a place holds English words ("near Macon", "Halle on the Saale",
// "Moscow within minutes of ..."): such a place is a phrase, not a name.
bool PlaceHasEnglishWords(const std::string& place);

}  // namespace tools
