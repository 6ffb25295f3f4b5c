// What the sheets read of the chronicle, already turned into text: the world
// events, births, deaths and name patrons of a day. The store implementation
// reads the indexed sets through the engine; tests give a list in memory.
// Every list comes back in index order (events and persons: newest year first)
// and belongs to the caller. Damaged records are skipped.
#pragma once

#include <vector>

#include "core/dates.h"
#include "core/text.h"
#include "store/chronicle_sets.h"

namespace sheets {

struct SheetEvent {
  core::PackedDate date;
  core::Text text;  // the stored lines joined into running text
};

struct SheetPerson {
  core::PackedDate date;   // the date of the list (birth or death)
  core::Text text;         // name, nationalities, occupations, place
  core::Text description;  // expanded, may be empty
};

struct SheetPatron {
  core::Text name, description, birth, death, lifetime;
};

enum class PersonList { kBirths, kDeaths };

class SheetSource {
 public:
  virtual ~SheetSource() = default;
  virtual std::vector<SheetEvent> Events(int month, int day) = 0;
  virtual std::vector<SheetPerson> Persons(PersonList list, int month, int day) = 0;
  virtual std::vector<SheetPatron> Patrons(int month, int day) = 0;
};

// No chronicle: every list is empty.
class EmptySheetSource : public SheetSource {
 public:
  std::vector<SheetEvent> Events(int, int) override { return {}; }
  std::vector<SheetPerson> Persons(PersonList, int, int) override { return {}; }
  std::vector<SheetPatron> Patrons(int, int) override { return {}; }
};

// The chronicle opened by the sheet printer (the files stay the caller's).
class StoreSheetSource : public SheetSource {
 public:
  explicit StoreSheetSource(store::ChronicleFiles& files) : files_(files) {}
  std::vector<SheetEvent> Events(int month, int day) override;
  std::vector<SheetPerson> Persons(PersonList list, int month, int day) override;
  std::vector<SheetPatron> Patrons(int month, int day) override;

 private:
  core::Text FixedText(store::ChronicleFile file, std::uint32_t number);
  store::ChronicleFiles& files_;
};

// The person text of the sheets: natural name, then ", " nationality 1 ("-"
// nationality 2) or just "," when there is none, and " " with the occupations
// joined by ", " and " und "; then " (" place ")" when there is a place.
// Nationalities and occupations appear only when a first occupation is set.
core::Text PersonText(const core::Text& natural_name, bool first_occupation,
                      const core::Text& nationality1, const core::Text& nationality2,
                      const std::vector<core::Text>& occupations, const core::Text& place);

}  // namespace sheets
