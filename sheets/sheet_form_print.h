// Printing a sheet from its dialog: the options of the sheet are the dialog's
// values and the choices as stored in the printer's settings record (written
// there just before), and the sheet goes to the configured printer with the
// run's credit-line setting.
#pragma once

#include "sheets/sheet_forms.h"
#include "sheets/sheet_printer.h"
#include "sheets/sheet_source.h"

namespace sheets {

void PrintDailyForm(const FormValues& values, const SheetPrinter& printer, SheetSource& source);
void PrintBirthdayForm(const FormValues& values, const SheetPrinter& printer, SheetSource& source);
void PrintBirthForm(const FormValues& values, const SheetPrinter& printer, SheetSource& source);

}  // namespace sheets
