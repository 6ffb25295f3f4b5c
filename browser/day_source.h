// Where the day view gets its entries: the records of one day, in index order,
// already decoded and with their texts unpacked. The chronicle-backed source
// reads the chronicle files; tests use a source of their own.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "browser/view_texts.h"
#include "core/text.h"

namespace browser {

constexpr int kPersonCategories = 18;
using CategoryFlags = std::array<bool, kPersonCategories>;

struct PersonRecord {
  PersonEntry entry;
  bool first_occupation_set = false;
  // The category flags of each readable occupation record of the person.
  std::vector<CategoryFlags> occupation_categories;
};

// A visitor returns false to stop the walk (the list is full).
template <typename T>
using Visit = std::function<bool(const T&)>;

class DaySource {
 public:
  virtual ~DaySource() = default;
  virtual void Persons(PersonList kind, int month, int day, const Visit<PersonRecord>& visit) = 0;
  virtual void Events(int month, int day, const Visit<EventEntry>& visit) = 0;
  virtual void Patrons(int month, int day, const Visit<PatronEntry>& visit) = 0;
  virtual void Feasts(int month, int day, const Visit<FeastEntry>& visit) = 0;
  virtual void Personal(int month, int day, const Visit<PersonalEntry>& visit) = 0;
  // The unpacked saying record of a day ("" when there is none).
  virtual core::Text Saying(int style, int month, int day) = 0;
};

}  // namespace browser
