// The main menu's printer entries: "Konfiguration" (the configuration dialog
// with its test print), "Update-Bestellung" (the order form) and the removal
// of the spool files at the program's end.
#pragma once

#include "sheets/sheet_printer.h"

namespace sheets {

void InstallPrinterEntries(SheetPrinter& printer);

}  // namespace sheets
