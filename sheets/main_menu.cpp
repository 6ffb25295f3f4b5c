#include <array>
#include <string_view>

#include "core/colour_roles.h"
#include "core/key_commands.h"
#include "core/screen_frames.h"
#include "core/screen_write.h"
#include "sheets/colours.h"
#include "sheets/help_hook.h"
#include "sheets/menu_keys.h"
#include "sheets/sheet_printer.h"

namespace sheets {
namespace {

using core::ColourOf;
using core::Role;

constexpr std::array<std::string_view, 7> kEntries = {
    "Drucken", "Pers\x94nliche Daten", "Konfiguration", "Farben \x84ndern",
    "Info",    "Update-Bestellung",    "Ende"};
constexpr int kEnd = 7;
constexpr int kTextColumn = 32, kFirstRow = 11, kBarColumn = 31, kBarCells = 19;

void PaintEntry(core::Console& console, int entry, bool with_bar) {
  int row = kFirstRow + entry - 1;
  if (with_bar) {
    core::PaintAttr(console, kBarColumn, row, ColourOf(console, Role::kMenuBar), kBarCells);
    return;
  }
  core::PaintAttr(console, kBarColumn, row, ColourOf(console, Role::kMenuText), kBarCells);
  core::PaintAttr(console, kTextColumn, row, ColourOf(console, Role::kHotKey), 1);
}

void Run(core::Console& console, const std::function<void()>& entry, const char* title) {
  if (entry)
    entry();
  else
    ShowPlaceholder(console, title);
}

// Carries out an entry; false when it was "Ende".
bool CarryOut(SheetPrinter& printer, int entry) {
  core::Console& console = *printer.console;
  switch (entry) {
    case 1:
      RunPrintMenu(printer);
      return true;
    case 2:
      Run(console, printer.entries.personal_data, "Pers\x94nliche Daten");
      return true;
    case 3:
      Run(console, printer.entries.configure_printer, "Konfiguration");
      return true;
    case 4:
      if (ChooseColours(console, printer.settings)) {
        ApplyColours(console, printer.settings);
        DrawMainMenu(printer);
      }
      return true;
    case 5:
      ShowInfoScreen(console, *printer.chronicle);
      return true;
    case 6:
      Run(console, printer.entries.order_form, "Update-Bestellung");
      return true;
    default:
      printer.chronicle->Close();
      return false;
  }
}

}  // namespace

void DrawMainMenu(const SheetPrinter& printer) {
  core::Console& console = *printer.console;
  core::DrawDesktop(console);
  core::OpenMenuFrame(console, "Hauptmen\x81", 30, 8, 21, 11);
  for (int entry = 1; entry <= 7; ++entry) {
    core::WriteAt(console, kTextColumn, kFirstRow + entry - 1, ColourOf(console, Role::kMenuText),
                  kEntries[entry - 1]);
    PaintEntry(console, entry, false);
  }
  core::ShowKeys(console, 1);
}

void RunMainMenu(SheetPrinter& printer) {
  const MenuLetters letters = {{'D', 1}, {'P', 2}, {'K', 3}, {'F', 4},
                               {'I', 5}, {'U', 6}, {'E', 7}};
  core::Console& console = *printer.console;
  int& entry = printer.menus.main_entry;
  for (;;) {
    PaintEntry(console, entry, true);
    core::Command command = core::ReadCommand(console);
    PaintEntry(console, entry, false);
    const core::KeyResult step = MenuKey(entry, 7, command, letters);
    entry = step.target;
    switch (step.action) {
      case core::KeyAction::kChoose:
        if (!CarryOut(printer, entry)) return;
        break;
      case core::KeyAction::kLeave:  // Esc first goes to "Ende", then carries it out
        if (entry != kEnd) {
          entry = kEnd;
        } else if (!CarryOut(printer, entry)) {
          return;
        }
        break;
      case core::KeyAction::kHelp:
        ShowHelpTopic(1);
        break;
      case core::KeyAction::kHelpIndex:
        ShowHelpTopic(0);
        break;
      default:  // kNone: the bar stays or moved
        break;
    }
  }
}

}  // namespace sheets
