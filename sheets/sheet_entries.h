// Building blocks of the sheets' sections: the entries of world events,
// persons and name patrons with their labels, and the shared headings.
#pragma once

#include <vector>

#include "sheets/sheet_sections.h"
#include "sheets/sheet_source.h"

namespace sheets {

enum class PatronChoice { kAll = 0, kComplete = 1, kNone = 2 };
PatronChoice PatronChoiceOf(int stored);

// "- " + year + ":" labels, one per year; text column from "- 8888:-".
SheetSection YearSection(core::Text heading, const std::vector<SheetEvent>& events);
SheetSection YearSection(core::Text heading, const std::vector<SheetPerson>& persons);
// "-" before every entry; text column from "--". prefix goes before each text.
void AppendDashEntries(SheetSection& section, const std::vector<SheetEvent>& events);
void AppendDashEntries(SheetSection& section, const std::vector<SheetPerson>& persons,
                       std::string_view prefix);
// "- " + day (2 positions) + ". " + month_text + ":" labels, one per day; the
// text column from "- XX. " + month_text + ":-". Entries come in the given order.
SheetSection DaySection(core::Text heading, const core::Text& month_text,
                        const std::vector<SheetEvent>& events);
SheetSection DaySection(core::Text heading, const core::Text& month_text,
                        const std::vector<SheetPerson>& persons);

// "Namenspatrone": with kComplete only records with a description that does
// not begin with "(" are shown, and only they set the name column; kNone gives
// an empty section. The widest name counts at most 20 characters.
SheetSection PatronSection(const std::vector<SheetPatron>& patrons, PatronChoice choice);

// Two positions, right-aligned: " 5", "17".
core::Text TwoDigitDay(int day);
// The year of a date as 4 digits (blank-filled for years below 1000).
core::Text YearLabel(const core::PackedDate& date);

// Events of month/year on every day of the month but skip_day, day by day.
std::vector<SheetEvent> EventsOfMonth(SheetSource& source, int year, int month, int skip_day);
std::vector<SheetPerson> BirthsOfMonth(SheetSource& source, int year, int month, int skip_day);
// Only the entries of the exact year.
std::vector<SheetEvent> EventsOfYear(std::vector<SheetEvent> events, int year);
std::vector<SheetPerson> PersonsOfYear(std::vector<SheetPerson> persons, int year);
// Only entries with first_year < year < last_year.
std::vector<SheetEvent> EventsBetween(std::vector<SheetEvent> events, int first_year,
                                      int last_year);
std::vector<SheetPerson> PersonsBetween(std::vector<SheetPerson> persons, int first_year,
                                        int last_year);

}  // namespace sheets
