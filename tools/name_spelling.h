// Names of one person written in other languages or spellings: "Prokofiev"
// and "Prokofjew", "Copernicus" and "Kopernikus", "Dostoyevsky" and
// "Dostojewski", and a letter slipped ("Imanual Kant").
#pragma once

#include <set>
#include <string>
#include <vector>

namespace tools {

// A folded name word (lower case, accents removed) reduced to how it sounds:
// transliteration pairs (j/y/i, w/v, c/k, ph/f, tsch/tch/ch, sch/sh ...) fall
// together and doubled letters are written once.
std::string SpellingKey(const std::string& folded_word);

// A name reduced to spelling keys: the family word's and those of the other
// words. family is the folded family word, words the folded name words (both
// from NameWords/FamilyWord).
struct NameKeys {
  std::string family;
  std::vector<std::string> others;
};
NameKeys KeysOfName(const std::string& family, const std::set<std::string>& words);

// Whether two names are one person's, whatever the years: the family words
// agree and every other word of the shorter name has a partner in the
// longer one. Words agree when their keys are equal or, from six letters
// on, differ in one letter.
bool SameNameInAnySpelling(const NameKeys& a, const NameKeys& b);

}  // namespace tools
