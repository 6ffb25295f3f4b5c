// What the sheets read of the chronicle, already turned into text: the world
// events, births, deaths and name patrons of a day. The store implementation
// reads the indexed sets through the engine; tests give a list in memory.
// Every list comes back in index order (events and persons: newest year first)
// and belongs to the caller. A damaged record or index is noted for
// TakeDamage and the list goes on without it; a sheet from such lists is
// never printed.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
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
  // The engine error (10190 for a record or text that does not decode) that
  // damaged the lists read since the last call, 0 when all was whole.
  virtual std::uint16_t TakeDamage() { return 0; }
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
  std::uint16_t TakeDamage() override {
    const std::uint16_t code = damage_;
    damage_ = 0;
    return code;
  }

 private:
  core::Text FixedText(store::ChronicleFile file, std::uint32_t number);
  // ForEachRecordOfDay, keeping a failed step for TakeDamage.
  void WalkDay(store::IdxHandle set, int key, store::DayKeyForm form, int month, int day,
               const std::function<bool(store::RecordRef, std::string_view)>& visit);
  // Notes a record that does not decode; true so that the walk goes on.
  bool Damaged();
  store::ChronicleFiles& files_;
  std::uint16_t damage_ = 0;
};

// The person text of the sheets: natural name, then ", " nationality 1 ("-"
// nationality 2) or just "," when there is none, and " " with the occupations
// joined by ", " and " und "; then " (" place ")" when there is a place.
// Nationalities and occupations appear only when a first occupation is set.
core::Text PersonText(const core::Text& natural_name, bool first_occupation,
                      const core::Text& nationality1, const core::Text& nationality2,
                      const std::vector<core::Text>& occupations, const core::Text& place);

}  // namespace sheets
