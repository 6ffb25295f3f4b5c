#include "sheets/colours.h"

#include <string_view>

#include "core/colour_roles.h"
#include "core/key_commands.h"
#include "core/screen_frames.h"
#include "core/screen_write.h"
#include "core/window_stack.h"
#include "sheets/help_hook.h"
#include "sheets/menu_keys.h"

namespace sheets {
namespace {

constexpr core::ColourTable kColor = {1,  112, 112, 7,  119, 31, 112, 112, 23, 113, 8,  31, 112, 112,
                                      23, 116, 8,   51, 31,  48, 48,  31,  62, 63,  20, 52, 8};
constexpr core::ColourTable kMonochrom = {0,  16, 16, 2,  17, 10, 16, 16, 10, 25, 2,  10, 16, 16,
                                          2,  25, 2,  17, 10, 16, 16, 2,  25, 25, 10, 25, 2};
constexpr core::ColourTable kLaptops = {1,  16, 16, 9,  17, 1,  16, 25, 9,  16, 9,  1,  16, 25,
                                        9,  16, 9,  17, 1,  16, 25, 9,  16, 16, 9,  16, 9};

constexpr std::string_view kEntries[] = {"Color", "Monochrom", "Laptops"};
constexpr int kColumn = 31, kRow = 8, kWidth = 20, kHeight = 7;
constexpr int kTextColumn = 33, kBarColumn = 32, kBarCells = 18;
constexpr int kHelpTopic = 7;

}  // namespace

const core::ColourTable& SchemeColours(Scheme scheme) {
  switch (scheme) {
    case Scheme::kMonochrom: return kMonochrom;
    case Scheme::kLaptops: return kLaptops;
    case Scheme::kColor: break;
  }
  return kColor;
}

void ApplyColours(const SettingsRecord& record) {
  core::ColourTable table;
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = record[i];
  core::SetColourTable(table);
}

bool ChooseColours(SettingsRecord& record) {
  using core::ColourOf;
  using core::Role;
  core::SaveScreen();
  core::OpenMenuFrame("Farben \x84ndern", kColumn, kRow, kWidth, kHeight);
  for (int i = 0; i < 3; ++i) {
    core::WriteAt(kTextColumn, 11 + i, ColourOf(Role::kMenuText), kEntries[i]);
    core::PaintAttr(kTextColumn, 11 + i, ColourOf(Role::kHotKey), 1);
  }
  core::ShowKeys(2);
  const SettingsRecord before = record;
  const MenuLetters letters = {{'C', 1}, {'M', 2}, {'L', 3}};
  int entry = 1;
  bool chosen = false;
  for (;;) {
    int bar_row = entry + 10;
    core::PaintAttr(kBarColumn, bar_row, ColourOf(Role::kMenuBar), kBarCells);
    core::Command command = core::ReadCommand();
    core::PaintAttr(kBarColumn, bar_row, ColourOf(Role::kMenuText), kBarCells);
    core::PaintAttr(kTextColumn, bar_row, ColourOf(Role::kHotKey), 1);
    MenuStep step = MenuKey(entry, 3, command, letters);
    entry = step.entry;
    if (step.action == MenuAction::kChoose) {
      chosen = true;
      break;
    }
    if (step.action == MenuAction::kLeave) break;
    if (step.action == MenuAction::kHelp) ShowHelpTopic(kHelpTopic);
    if (step.action == MenuAction::kHelpIndex) ShowHelpTopic(0);
  }
  if (chosen) {
    const core::ColourTable& scheme = SchemeColours(static_cast<Scheme>(entry));
    for (std::size_t i = 0; i < scheme.size(); ++i) record[i] = scheme[i];
  }
  bool changed = record != before;
  core::RestoreScreen();
  return changed;
}

}  // namespace sheets
