#include "help/text_screen_help.h"

#include "core/colour_roles.h"
#include "core/console.h"
#include "core/key_commands.h"
#include "core/screen_cursor.h"
#include "core/screen_frames.h"
#include "core/screen_write.h"
#include "core/window_stack.h"
#include "help/show_help.h"
#include "platform/delay.h"
#include "platform/dos_file.h"
#include "platform/program_dir.h"

namespace help {

void TextScreenHelp::SaveScreen() {
  core::SaveScreen(console_);
}
void TextScreenHelp::RestoreScreen() {
  core::RestoreScreen(console_);
}

void TextScreenHelp::WriteAt(int column, int row, std::uint8_t colour, const core::Text& text) {
  core::WriteAt(console_, column, row, colour, text);
}

void TextScreenHelp::ShowKeys(int number) {
  core::ShowKeys(console_, number);
}

void TextScreenHelp::Wait(int duration_ms) {
  delay_.Wait(duration_ms);
}

int TextScreenHelp::ReadCommand() {
  return core::ReadCommand(console_).code;
}

HelpColours HelpColoursOfRoles(const core::Console& console) {
  using core::Role;
  HelpColours colours;
  colours.window = core::ColourOf(console, Role::kHelpBackground);
  colours.title = core::ColourOf(console, Role::kHelpTitle);
  colours.frame = core::ColourOf(console, Role::kHelpFrame);
  colours.text = core::ColourOf(console, Role::kHelpText);
  colours.colour1 = core::ColourOf(console, Role::kHelpColour1);
  colours.colour2 = core::ColourOf(console, Role::kHelpColour2);
  colours.colour3 = core::ColourOf(console, Role::kHelpColour3);
  colours.selected_reference = core::ColourOf(console, Role::kSelectedReference);
  colours.reference = core::ColourOf(console, Role::kReference);
  colours.shadow = core::ColourOf(console, Role::kShadow);
  colours.status = core::ColourOf(console, Role::kStatusLine);
  return colours;
}

std::string SheetPrinterHelpPath() {
  return platform::ResolveDosName(platform::ProgramDirectory() + kHelpFileName);
}

void ShowSheetPrinterHelp(core::Console& console, platform::Delay& delay,
                          platform::DosFileLayer& files, int topic) {
  const bool cursor_was_hidden = core::CursorHidden(console);
  core::HideCursor(console);
  TextScreenHelp screen(console, delay);
  ShowHelp(HelpSetup{&screen, SheetPrinterHelpPath(), HelpColoursOfRoles(console), &files}, topic);
  if (!cursor_was_hidden) core::ShowCursor(console);
}

}  // namespace help
