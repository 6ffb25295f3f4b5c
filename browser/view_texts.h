// The texts of the day view's lists, composed from decoded chronicle entries
// whose texts are already unpacked (and person codes expanded). Each function
// stores its lines into a LineList with the list's page rules.
#pragma once

#include <string_view>
#include <vector>

#include "browser/line_list.h"
#include "core/dates.h"
#include "core/text.h"

namespace browser {

// Colour bytes used inside the lines (0-15).
struct LineColours {
  char text;
  char highlight;
};

enum class PersonList { kBirths, kDeaths };

struct PersonEntry {
  core::PackedDate birth;
  core::PackedDate death;
  core::Text name;         // stored form, "Family, Given"
  core::Text place;        // of birth (births) or death (deaths); empty when absent or unreadable
  bool place_set = false;  // the place reference is set (even when unreadable)
  core::Text nationality1, nationality2;  // empty when not set
  std::vector<core::Text> occupations;    // up to three readable occupation words
  core::Text description;                 // unpacked and expanded
};

struct EventEntry {
  core::PackedDate date;
  core::Text text;
};

struct PatronEntry {
  core::Text name, description, birth, death, lifetime;
};

struct FeastEntry {
  core::Text title, description;
};

struct PersonalEntry {
  core::PackedDate date;
  core::Text name;
  core::Text lines[3];
};

// The text of one person before wrapping.
core::Text PersonText(const PersonEntry& person, PersonList list, LineColours colours);
// Wraps a person text into at most 4 lines with a 6-space continuation indent.
std::vector<core::Text> WrapPersonText(std::string_view text);

// Each Add... stores one entry (with its page keeping); false once the list is full.
bool AddPerson(LineList& list, const PersonEntry& person, PersonList kind, LineColours colours);
bool AddEvent(LineList& list, const EventEntry& event, int shown_year, LineColours colours);
bool AddPatron(LineList& list, const PatronEntry& patron, LineColours colours);
bool AddFeast(LineList& list, const FeastEntry& feast, LineColours colours);
bool AddPersonal(LineList& list, const PersonalEntry& entry, int shown_year, LineColours colours);

// The saying of the day: the text before the first "@" is the saying, the rest the author.
struct SayingLayout {
  std::vector<core::Text> lines;  // at most 12
  core::Text author;
  bool has_author = false;
  int first_line_y = 0;
};
SayingLayout LayOutSaying(std::string_view text);

// The feast name on the day sheet: one line up to 18 characters, else broken at
// the last space at or before position 18.
std::vector<core::Text> BreakFeastName(std::string_view name);

}  // namespace browser
