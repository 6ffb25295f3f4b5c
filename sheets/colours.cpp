#include "sheets/colours.h"

#include <string_view>

#include "core/colour_roles.h"
#include "core/key_commands.h"
#include "core/names.h"
#include "core/screen_frames.h"
#include "core/screen_write.h"
#include "core/window_stack.h"
#include "sheets/help_hook.h"
#include "sheets/menu_keys.h"

namespace sheets {
namespace {

constexpr std::string_view kEntries[] = {"Color", "Monochrom", "Laptops"};
constexpr int kColumn = 31, kRow = 8, kWidth = 20, kHeight = 7;
constexpr int kTextColumn = 33, kBarColumn = 32, kBarCells = 18;
constexpr int kHelpTopic = 7;

}  // namespace

void ApplyColours(core::Console& console, const SettingsRecord& record) {
  core::ColourTable table;
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = record[i];
  core::SetColourTable(console, table);
}

bool ChooseColours(core::Console& console, SettingsRecord& record) {
  using core::ColourOf;
  using core::Role;
  core::SaveScreen(console);
  core::OpenMenuFrame(console, "Farben \x84ndern", kColumn, kRow, kWidth, kHeight);
  for (int i = 0; i < 3; ++i) {
    core::WriteAt(console, kTextColumn, 11 + i, ColourOf(console, Role::kMenuText), kEntries[i]);
    core::PaintAttr(console, kTextColumn, 11 + i, ColourOf(console, Role::kHotKey), 1);
  }
  core::ShowKeys(console, 2);
  const SettingsRecord before = record;
  const MenuLetters letters = {{'C', 1}, {'M', 2}, {'L', 3}};
  int entry = 1;
  bool chosen = false;
  for (;;) {
    int bar_row = entry + 10;
    core::PaintAttr(console, kBarColumn, bar_row, ColourOf(console, Role::kMenuBar), kBarCells);
    core::Command command = core::ReadCommand(console);
    core::PaintAttr(console, kBarColumn, bar_row, ColourOf(console, Role::kMenuText), kBarCells);
    core::PaintAttr(console, kTextColumn, bar_row, ColourOf(console, Role::kHotKey), 1);
    const core::KeyResult step = MenuKey(entry, 3, command, letters);
    entry = step.target;
    if (step.action == core::KeyAction::kChoose) {
      chosen = true;
      break;
    }
    if (step.action == core::KeyAction::kLeave) break;
    if (step.action == core::KeyAction::kHelp) ShowHelpTopic(kHelpTopic);
    if (step.action == core::KeyAction::kHelpIndex) ShowHelpTopic(0);
  }
  if (chosen) {
    static constexpr store::ColourScheme kSchemes[] = {store::ColourScheme::kColor,
                                                       store::ColourScheme::kMonochrom,
                                                       store::ColourScheme::kLaptops};
    store::ApplyColourScheme(kSchemes[entry - 1], &record);
  }
  bool changed = core::BytesDiffer(record.bytes.data(), before.bytes.data(), record.bytes.size());
  core::RestoreScreen(console);
  return changed;
}

}  // namespace sheets
