// The birth sheet: a drawn calendar leaf of the day of birth with its hatched
// shadow, the name and place beside it, and what happened on that day and in
// that month.
#pragma once

#include <vector>

#include "core/dates.h"
#include "sheets/sheet_entries.h"
#include "sheets/sheet_print.h"

namespace sheets {

struct BirthOptions {
  core::Text given;
  core::Text family;
  core::PackedDate born;
  core::Text place;
  PatronChoice patrons = PatronChoice::kComplete;
  int font = 2;
  bool follow_titles = false;
};

// The leaf, in logical units before the factor m: left edge, width, shadow.
constexpr int kLeafLeft = 168, kLeafWidth = 450, kLeafShadow = 20;
constexpr int kLeafTop = 8, kLeafBottom = 628;

// "21/143": week of the year, "/", day of the year without leading blanks.
core::Text WeekAndDayText(const core::PackedDate& date);
// The name lines of the title block: one line when given + " " + family fits
// width_units (measured on the canvas in the date-line role), else two; "???"
// when both are empty.
std::vector<core::Text> NameLines(const core::Text& given, const core::Text& family,
                                  const std::function<int(const core::Text&)>& width,
                                  int width_units);

SheetJob BirthSheetJob(SheetSource& source, const BirthOptions& options, int printer_type,
                       bool no_credit);

}  // namespace sheets
