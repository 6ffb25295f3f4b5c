// The help viewer on the sheet printer's text console: ShowHelp drawn with the
// core's screen writes, window stack and key reader on that console, in the colour roles in
// force, over the help file "Palvendo.Hlp" of the program directory.
//
// ShowSheetPrinterHelp is what the program installs as its help function; on
// return the screen, the status line and the cursor are as the caller left them.
#pragma once

#include <string>

#include "core/console.h"
#include "help/help_screen.h"
#include "platform/delay.h"
#include "platform/dos_file.h"

namespace help {

class TextScreenHelp : public HelpScreen {
 public:
  // The delay takes the time a message stands.
  TextScreenHelp(core::Console& console, platform::Delay& delay)
      : console_(console), delay_(delay) {}
  void SaveScreen() override;
  void RestoreScreen() override;
  void WriteAt(int column, int row, std::uint8_t colour, const core::Text& text) override;
  void ShowKeys(int number) override;
  void Wait(int duration_ms) override;
  int ReadCommand() override;

 private:
  core::Console& console_;
  platform::Delay& delay_;
};

// The help window's attributes from the console's colour roles (read afresh each
// time, so a changed scheme shows at the next topic).
HelpColours HelpColoursOfRoles(const core::Console& console);

// The help file of the program directory, whatever the case of its name.
std::string SheetPrinterHelpPath();

void ShowSheetPrinterHelp(core::Console& console, platform::Delay& delay,
                          platform::DosFileLayer& files, int topic);

}  // namespace help
