// The sheet printer's screen while a sheet prints, and the print of a sheet
// from its dialog: the key help and status line, the page and band numbers on
// row 25, the page-break dialog of the dot-matrix printers and the memory
// dialog. The sheet goes to the configured printer through its driver.
#pragma once

#include "core/console.h"
#include "platform/machine.h"
#include "sheets/sheet_frame.h"
#include "sheets/sheet_print.h"
#include "sheets/sheet_source.h"
#include "store/params_printer.h"

namespace sheets {

class TextScreenFrame : public FrameScreen {
 public:
  explicit TextScreenFrame(core::Console& console) : console_(console) {}
  void PageStarts(int page) override;
  void BandStarts(int band, int band_count) override;
  bool NextPageReady() override;
  void NoMemory(int code) override;

 private:
  core::Console& console_;
};

// Prints the job on the printer of the settings (type, port, resolution ...)
// through the machine's ports, its bands in the machine's expanded memory; the
// progress, the questions and the outcome show on the console.
FrameResult PrintOnConfiguredPrinter(core::Console& console, const platform::Machine& machine,
                                     const SheetJob& job, const store::PrinterSettings& settings);
// The same for a job just gathered from source; when the chronicle proved
// damaged meanwhile, a box says so and nothing is printed.
FrameResult PrintOnConfiguredPrinter(core::Console& console, const platform::Machine& machine,
                                     const SheetJob& job, const store::PrinterSettings& settings,
                                     SheetSource& source);

}  // namespace sheets
