#include <array>
#include <string_view>

#include "core/colour_roles.h"
#include "core/key_commands.h"
#include "core/screen_frames.h"
#include "core/screen_write.h"
#include "core/window_stack.h"
#include "sheets/help_hook.h"
#include "sheets/menu_keys.h"
#include "sheets/sheet_printer.h"

namespace sheets {
namespace {

using core::ColourOf;
using core::Role;

constexpr std::array<std::string_view, 3> kEntries = {"Tagesblatt", "Geburtsblatt",
                                                      "Geburtstagsblatt"};
// The hot letter of "Geburtstagsblatt" is its "e", one column further in.
constexpr std::array<int, 3> kHotColumns = {35, 35, 36};
constexpr int kTextColumn = 35, kFirstRow = 12, kBarColumn = 34, kBarCells = 19;

void PaintEntry(core::Console& console, int entry, bool with_bar) {
  int row = kFirstRow + entry - 1;
  if (with_bar) {
    core::PaintAttr(console, kBarColumn, row, ColourOf(console, Role::kMenuBar), kBarCells);
    return;
  }
  core::PaintAttr(console, kBarColumn, row, ColourOf(console, Role::kMenuText), kBarCells);
  core::PaintAttr(console, kHotColumns[entry - 1], row, ColourOf(console, Role::kHotKey), 1);
}

void RunSheet(core::Console& console, const std::function<void()>& sheet, const char* title) {
  if (sheet)
    sheet();
  else
    ShowPlaceholder(console, title);
}

}  // namespace

void RunPrintMenu(SheetPrinter& printer) {
  core::Console& console = *printer.console;
  core::SaveScreen(console);
  core::OpenMenuFrame(console, "Drucken", 33, 9, 21, 7);
  for (int entry = 1; entry <= 3; ++entry) {
    core::WriteAt(console, kTextColumn, kFirstRow + entry - 1, ColourOf(console, Role::kMenuText),
                  kEntries[entry - 1]);
    PaintEntry(console, entry, false);
  }
  core::ShowKeys(console, 2);
  const MenuLetters letters = {{'T', 1}, {'G', 2}, {'E', 3}};
  int& entry = printer.menus.print_entry;
  for (;;) {
    PaintEntry(console, entry, true);
    core::Command command = core::ReadCommand(console);
    PaintEntry(console, entry, false);
    const core::KeyResult step = MenuKey(entry, 3, command, letters);
    entry = step.target;
    if (step.action == core::KeyAction::kLeave) break;
    if (step.action == core::KeyAction::kHelp) ShowHelpTopic(4);
    if (step.action == core::KeyAction::kHelpIndex) ShowHelpTopic(0);
    if (step.action != core::KeyAction::kChoose) continue;
    switch (entry) {
      case 1:
        RunSheet(console, printer.entries.daily_sheet, "Tagesblatt");
        break;
      case 2:
        RunSheet(console, printer.entries.birth_sheet, "Geburtsblatt");
        break;
      default:
        RunSheet(console, printer.entries.birthday_sheet, "Geburtstagsblatt");
        break;
    }
  }
  core::RestoreScreen(console);
}

}  // namespace sheets
