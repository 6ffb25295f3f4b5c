#include "sheets/sheet_printer.h"

#include "core/colour_roles.h"
#include "core/key_commands.h"
#include "core/names.h"
#include "core/runtime_error.h"
#include "core/screen_cursor.h"
#include "core/screen_frames.h"
#include "core/screen_write.h"
#include "core/window_stack.h"
#include "sheets/colours.h"
#include "sheets/fixed_texts.h"
#include "sheets/help_hook.h"

namespace sheets {

bool NoCreditSwitch(const std::vector<std::string>& parameters) {
  if (parameters.empty()) return false;
  return core::FoldUpper(parameters.front()) == "/NC";
}

void ShowPlaceholder(core::Console& console, const char* title) {
  using core::ColourOf;
  using core::Role;
  core::SaveScreen(console);
  core::OpenDialogFrame(console, title, 24, 9, 33, 7);
  core::WriteAt(console, 26, 12, ColourOf(console, Role::kFieldValue),
                "Ohne Chronik nicht verf\x81gbar.");
  core::WriteAt(console, 26, 13, ColourOf(console, Role::kFieldValue),
                "Zur\x81"
                "ck mit Esc oder Return.");
  core::ShowKeys(console, 5);
  for (;;) {
    int code = core::ReadCommand(console).code;
    if (code == core::cmd::kEsc || code == core::cmd::kEnter) break;
  }
  core::RestoreScreen(console);
}

int RunSheetPrinter(SheetPrinter& printer, const std::vector<std::string>& parameters) {
  core::Console& console = *printer.console;
  printer.no_credit = NoCreditSwitch(parameters);
  core::ClearScreen(console, 0x07);
  core::HideCursor(console);
  int error_code = 0;
  bool chronicle_open = true;
  try {
    printer.settings = store::DefaultPrinterSettings(core::IsColourAdapter(console));
    if (printer.settings_store) printer.settings_store->Read(&printer.settings);
    ApplyColours(console, printer.settings);
    core::SetDesktopTitle(console, FixedText(fixed::kPalvendoTitle, 0));
    printer.chronicle->StartEngine();
    chronicle_open = printer.chronicle->Open();
    if (!chronicle_open) {
      ShowHelpTopic(95);
    } else {
      DrawMainMenu(printer);
      RunMainMenu(printer);
    }
  } catch (...) {
    error_code = core::CurrentRuntimeErrorCode();
  }
  const int code = RunExitHandler(printer, error_code);
  // A run that could not open the chronicle did not do its work.
  return code == 0 && !chronicle_open ? 1 : code;
}

}  // namespace sheets
