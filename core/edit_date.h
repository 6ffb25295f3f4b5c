// Date fields on top of the line editor.
//
// EditDate edits a date as 8 characters DDMMYYYY (field kind 4) and completes
// what was typed with today's date (T = today as DDMMYYYY):
//   typed         becomes
//   nothing       the empty date
//   DD            DD + month and year of T
//   DDMM          DDMM + year of T
//   DDMMY         DDMMY0 (the fifth digit is the decade)
//   DDMMY...      day DD, month MM, year from the fifth character on; a year below
//                 100 lies in the 1900s (DDMMYY means 19YY)
// Nothing is checked here; the dialogs check the date and report an invalid one.
// Afterwards the field shows DD.MM.YYYY in the field-value colour; an invalid
// date shows as 10 blanks in that colour, the empty date as 10 blanks in the
// dialog background colour.
//
// EditDayMonth edits a day and month as 4 characters DDMM: one character is a
// day alone (a "0" goes in front), two take today's month, three get a "0"
// appended; afterwards the field shows DD.MM (blanks when nothing was typed).
#pragma once

#include <cstdint>

#include "core/dates.h"
#include "core/edit_field.h"
#include "core/text.h"

namespace core {

struct DayMonth {
  std::uint8_t month = 0;
  std::uint8_t day = 0;
  bool operator==(const DayMonth&) const = default;
};

// The completion rules above, on the typed text (leading blanks are removed here).
PackedDate CompleteDate(const Text& typed, const PackedDate& today);
DayMonth CompleteDayMonth(const Text& typed, const PackedDate& today);

int EditDate(Console& console, PackedDate& date, int column, int row, const ExitSet& exit_set);
int EditDayMonth(Console& console, DayMonth& day_month, int column, int row,
                 const ExitSet& exit_set);

}  // namespace core
