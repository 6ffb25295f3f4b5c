#include "sheets/sheet_entries.h"

#include <algorithm>

#include "core/names.h"

namespace sheets {

PatronChoice PatronChoiceOf(int stored) {
  return stored == 0   ? PatronChoice::kAll
         : stored == 2 ? PatronChoice::kNone
                       : PatronChoice::kComplete;
}

core::Text TwoDigitDay(int day) {
  core::Text t = std::to_string(day);
  if (t.size() < 2) t.insert(t.begin(), ' ');
  return t;
}

core::Text YearLabel(const core::PackedDate& date) {
  return core::YearText(date);
}

namespace {

SheetEntry PersonEntry(const SheetPerson& person, std::string_view prefix) {
  SheetEntry entry;
  entry.text = core::Text(prefix) + person.text;
  if (entry.text.size() > 255) entry.text.resize(255);
  entry.description = person.description;
  return entry;
}

template <typename Item>
std::vector<Item> KeepYears(std::vector<Item> items, int low, int high) {
  std::erase_if(items, [&](const Item& item) {
    const int year = core::YearOf(item.date);
    return year <= low || year >= high;
  });
  return items;
}

}  // namespace

SheetSection YearSection(core::Text heading, const std::vector<SheetEvent>& events) {
  SheetSection section{std::move(heading), "- 8888:-", {}};
  for (const SheetEvent& e : events) {
    SheetEntry entry;
    entry.label = "- " + YearLabel(e.date) + ":";
    entry.label_key = core::YearOf(e.date);
    entry.text = e.text;
    section.entries.push_back(std::move(entry));
  }
  return section;
}

SheetSection YearSection(core::Text heading, const std::vector<SheetPerson>& persons) {
  SheetSection section{std::move(heading), "- 8888:-", {}};
  for (const SheetPerson& p : persons) {
    SheetEntry entry = PersonEntry(p, "");
    entry.label = "- " + YearLabel(p.date) + ":";
    entry.label_key = core::YearOf(p.date);
    section.entries.push_back(std::move(entry));
  }
  return section;
}

void AppendDashEntries(SheetSection& section, const std::vector<SheetEvent>& events) {
  section.column_sample = "--";
  for (const SheetEvent& e : events) {
    SheetEntry entry;
    entry.label = "-";
    entry.always_label = true;
    entry.text = e.text;
    section.entries.push_back(std::move(entry));
  }
}

void AppendDashEntries(SheetSection& section, const std::vector<SheetPerson>& persons,
                       std::string_view prefix) {
  section.column_sample = "--";
  for (const SheetPerson& p : persons) {
    SheetEntry entry = PersonEntry(p, prefix);
    entry.label = "-";
    entry.always_label = true;
    section.entries.push_back(std::move(entry));
  }
}

namespace {

template <typename Item>
SheetSection DaySectionOf(core::Text heading, const core::Text& month_text,
                          const std::vector<Item>& items) {
  SheetSection section{std::move(heading), "- XX. " + month_text + ":-", {}};
  for (const Item& item : items) {
    SheetEntry entry;
    if constexpr (std::is_same_v<Item, SheetPerson>)
      entry = PersonEntry(item, "");
    else
      entry.text = item.text;
    entry.label = "- " + TwoDigitDay(item.date.day) + ". " + month_text + ":";
    entry.label_key = item.date.day;
    section.entries.push_back(std::move(entry));
  }
  return section;
}

}  // namespace

SheetSection DaySection(core::Text heading, const core::Text& month_text,
                        const std::vector<SheetEvent>& events) {
  return DaySectionOf(std::move(heading), month_text, events);
}

SheetSection DaySection(core::Text heading, const core::Text& month_text,
                        const std::vector<SheetPerson>& persons) {
  return DaySectionOf(std::move(heading), month_text, persons);
}

SheetSection PatronSection(const std::vector<SheetPatron>& patrons, PatronChoice choice) {
  SheetSection section{"Namenspatrone", "--", {}};
  if (choice == PatronChoice::kNone) return section;
  const auto shown = [&](const SheetPatron& p) {
    return choice == PatronChoice::kAll || (!p.description.empty() && p.description[0] != '(');
  };
  for (const SheetPatron& p : patrons) {
    if (!shown(p)) continue;
    SheetEntry entry;
    entry.patron = true;
    entry.text = p.name;
    entry.description = p.description;
    core::Text details;
    const auto add = [&](std::string_view word, const core::Text& part) {
      if (part.empty()) return;
      if (!details.empty()) details += ", ";
      details += word;
      details += part;
    };
    add("geboren ", p.birth);
    add("gestorben ", p.death);
    add("gelebt ", p.lifetime);
    if (details.size() > 255) details.resize(255);
    entry.details = details;
    section.entries.push_back(std::move(entry));
  }
  return section;
}

std::vector<SheetEvent> EventsOfMonth(SheetSource& source, int year, int month, int skip_day) {
  std::vector<SheetEvent> all;
  const int days = core::DaysInMonth(core::PackedDate::Of(year, month, 1));
  for (int day = 1; day <= days; ++day) {
    if (day == skip_day) continue;
    for (SheetEvent& e : source.Events(month, day))
      if (core::YearOf(e.date) == year) all.push_back(std::move(e));
  }
  return all;
}

std::vector<SheetPerson> BirthsOfMonth(SheetSource& source, int year, int month, int skip_day) {
  std::vector<SheetPerson> all;
  const int days = core::DaysInMonth(core::PackedDate::Of(year, month, 1));
  for (int day = 1; day <= days; ++day) {
    if (day == skip_day) continue;
    for (SheetPerson& p : source.Persons(PersonList::kBirths, month, day))
      if (core::YearOf(p.date) == year) all.push_back(std::move(p));
  }
  return all;
}

std::vector<SheetEvent> EventsOfYear(std::vector<SheetEvent> events, int year) {
  return KeepYears(std::move(events), year - 1, year + 1);
}
std::vector<SheetPerson> PersonsOfYear(std::vector<SheetPerson> persons, int year) {
  return KeepYears(std::move(persons), year - 1, year + 1);
}
std::vector<SheetEvent> EventsBetween(std::vector<SheetEvent> events, int first_year,
                                      int last_year) {
  return KeepYears(std::move(events), first_year, last_year);
}
std::vector<SheetPerson> PersonsBetween(std::vector<SheetPerson> persons, int first_year,
                                        int last_year) {
  return KeepYears(std::move(persons), first_year, last_year);
}

}  // namespace sheets
