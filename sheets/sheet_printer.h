// The sheet printer as a whole: its state for one run, the start-up in its fixed
// order, the main menu and the print menu, the information screen and the exit
// path. The program's main() picks the backends and gives the seams (settings
// store, chronicle, help viewer, the entries of the other dialogs); this file
// runs the rest.
//
// Start-up order: read the command line (/NC) -> clear the screen, hide the
// cursor, guard the rest with the exit handler -> read the settings (defaults by
// adapter when there are none) -> apply the colours, start the engine -> open the
// chronicle (on failure: help topic 95, straight to the exit handler) -> desktop
// and main menu. A run-time error anywhere goes to the exit handler, which shows
// the help page of its class, saves the settings, removes the spool files, shows
// the closing screen until Esc and ends with the error's number as exit code.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/console.h"
#include "platform/machine.h"
#include "sheets/chronicle_access.h"
#include "sheets/settings.h"

namespace sheets {

// The dialogs the menus open; an entry left empty (the personal data when
// palvendo runs without the chronicle) says it is not available
// (ShowPlaceholder).
struct SheetEntries {
  std::function<void()> daily_sheet;
  std::function<void()> birth_sheet;
  std::function<void()> birthday_sheet;
  std::function<void()> personal_data;
  std::function<void()> configure_printer;
  std::function<void()> order_form;
  std::function<void()> remove_spool_files;
};

struct MenuMemory {
  int main_entry = 1;   // 1-7
  int print_entry = 1;  // 1-3
};

struct SheetPrinter {
  SettingsStore* settings_store = nullptr;
  ChronicleAccess* chronicle = nullptr;
  // The console the menus and dialogs run on.
  core::Console* console = nullptr;
  // The machine the sheets are printed on: its files, printer ports and
  // expanded memory.
  platform::Machine machine;
  SheetEntries entries;

  // State of the run.
  bool no_credit = false;
  SettingsRecord settings{};
  MenuMemory menus;
};

// True when the first of the DOS-style parameters is "/NC" in any case.
bool NoCreditSwitch(const std::vector<std::string>& parameters);

// Runs the program from start-up to the end of the exit handler; gives the exit code.
int RunSheetPrinter(SheetPrinter& printer, const std::vector<std::string>& parameters);

// The parts, declared here for the files of the sheet printer and for tests.
void DrawMainMenu(const SheetPrinter& printer);
// The main menu loop; returns when "Ende" was carried out (the chronicle closed).
void RunMainMenu(SheetPrinter& printer);
void RunPrintMenu(SheetPrinter& printer);
void ShowInfoScreen(core::Console& console, ChronicleAccess& chronicle);
// The exit path; error_code 0 after a normal end. Gives the exit code.
int RunExitHandler(SheetPrinter& printer, int error_code);
// The help topic that explains a run-time error, or -1 for none.
int HelpTopicOfError(int error_code);
// The note shown for a menu entry whose dialog was left empty.
void ShowPlaceholder(core::Console& console, const char* title);

}  // namespace sheets
