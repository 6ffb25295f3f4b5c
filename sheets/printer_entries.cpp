#include "sheets/printer_entries.h"

#include "render/order_form.h"
#include "render/spool_file.h"
#include "render/test_print.h"
#include "sheets/printer_config_dialog.h"

namespace sheets {

void InstallPrinterEntries(SheetPrinter& printer) {
  printer.entries.configure_printer = [&printer] {
    ConfigurePrinter(*printer.console, *printer.machine.ports, printer.settings,
                     [&printer](const SettingsRecord& record) {
                       render::TestPrint(*printer.console, printer.machine,
                                         render::PrinterConfigOf(record));
                     });
  };
  printer.entries.order_form = [&printer] {
    render::PrintOrderForm(*printer.console, *printer.machine.ports, *printer.machine.files,
                           render::PrinterConfigOf(printer.settings));
  };
  printer.entries.remove_spool_files = [&printer] {
    render::RemoveSpoolFiles(*printer.machine.files);
  };
}

}  // namespace sheets
