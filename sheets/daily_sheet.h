// The daily sheet: the world events, births, deaths and name patrons of one day
// and month, from the newest year on.
#pragma once

#include "sheets/sheet_entries.h"
#include "sheets/sheet_print.h"

namespace sheets {

struct DailyOptions {
  int month = 1;
  int day = 1;
  bool events = true;
  bool births = true;
  bool deaths = true;
  PatronChoice patrons = PatronChoice::kComplete;
  int font = 0;
  bool follow_titles = false;
};

// Reads the day's records and lays out the job for a printer type.
SheetJob DailySheetJob(SheetSource& source, const DailyOptions& options, int printer_type,
                       bool no_credit);

}  // namespace sheets
