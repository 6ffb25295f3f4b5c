// The menu entries of the three sheets: each runs its dialog and prints the
// sheet on the configured printer with the values chosen. The choices are kept
// in the settings record of the run; dates, names and numbers only while the
// program runs.
#pragma once

#include "sheets/sheet_printer.h"
#include "sheets/sheet_source.h"

namespace sheets {

void PrintDailySheet(SheetPrinter& printer, SheetSource& source);
void PrintBirthdaySheet(SheetPrinter& printer, SheetSource& source);
void PrintBirthSheet(SheetPrinter& printer, SheetSource& source);

}  // namespace sheets
