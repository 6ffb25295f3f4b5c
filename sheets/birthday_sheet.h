// The birthday sheet: for a person's N-th birthday a large age number, a
// paragraph about the day of birth and what happened on that day, in that
// month and in the years of the person's life.
#pragma once

#include "core/dates.h"
#include "sheets/sheet_entries.h"
#include "sheets/sheet_print.h"

namespace sheets {

struct BirthdayOptions {
  core::Text name;  // in reading order; "???" when empty
  core::PackedDate born;
  core::Text place;
  int age = 0;
  bool life_so_far = true;  // "Bisheriges Leben": only the years between birth and birthday
  PatronChoice patrons = PatronChoice::kComplete;
  int font = 2;
  bool follow_titles = false;
};

// The birthday: the date of birth with its year increased by the age (29
// February stays 29 February even in a common year).
core::PackedDate BirthdayDate(const core::PackedDate& born, int age);
// The first line: "Jahre alt wird heute am 5. Mai 2000" ("Jahr " for age 1).
core::Text BirthdayTitleLine(const core::PackedDate& born, int age);
// The opening paragraph about the day of birth.
core::Text BirthdayParagraph(const core::PackedDate& born, int age, const core::Text& place);

SheetJob BirthdaySheetJob(SheetSource& source, const BirthdayOptions& options, int printer_type,
                          bool no_credit);

}  // namespace sheets
