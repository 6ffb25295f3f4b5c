#include "core/colour_roles.h"
#include "core/key_commands.h"
#include "core/screen_frames.h"
#include "core/screen_write.h"
#include "core/window_stack.h"
#include "sheets/fixed_texts.h"
#include "sheets/help_hook.h"
#include "sheets/sheet_printer.h"

namespace sheets {

void ShowInfoScreen(core::Console& console, ChronicleAccess& chronicle) {
  using core::ColourOf;
  using core::Role;
  core::SaveScreen(console);
  core::ShowKeys(console, 0);
  core::ShowMessage(console, 0);
  core::OpenDialogFrame(console, "Info", 26, 8, 29, 11);
  core::WriteAt(console, 28, 11, ColourOf(console, Role::kDialogLabel),
                FixedText(fixed::kPalvendoInfo, 0));
  ChronicleCounts counts = chronicle.Counts();
  const std::int32_t values[6] = {counts.persons,       counts.places, counts.occupations,
                                  counts.nationalities, counts.events, counts.name_patrons};
  for (int i = 0; i < 6; ++i) {
    core::WriteNumber(console, 30, 12 + i, ColourOf(console, Role::kFieldValue), values[i], 4,
                      false);
    core::WriteAt(console, 35, 12 + i, ColourOf(console, Role::kDialogLabel),
                  FixedText(fixed::kPalvendoInfo, i + 1));
  }
  for (;;) {
    core::Command command = core::ReadCommand(console);
    if (command.code == core::cmd::kEsc) break;
    if (command.code == core::cmd::kF1) ShowHelpTopic(8);
    if (command.code == core::cmd::kCtrlF1) ShowHelpTopic(0);
  }
  core::RestoreScreen(console);
}

}  // namespace sheets
