// palvendo --keytest: shows what each key becomes (the command code and the
// character), one line per key; two Esc in a row end it. Used to check a
// terminal's keys by hand and by the terminal integration test.
#include <string>

#include "apps/common/modes.h"
#include "apps/palvendo/run.h"
#include "core/key_commands.h"
#include "core/screen_write.h"
#include "platform/textscreen.h"

namespace palvendo {
namespace {

int RunKeyTest(const apps::Args& args) {
  Options options;
  if (!Prepare(args, {"--keytest"}, &options)) return 2;
  return WithBackends(options, [](platform::Machine&, core::Console& console) {
    core::ClearScreen(console, 0x07);
    core::WriteAt(console, 1, 1, 0x70,
                  "Tastentest: jede Taste zeigt ihren Befehl. Zweimal Esc beendet.   ");
    int count = 0;
    bool last_was_esc = false;
    for (;;) {
      core::Command command;
      try {
        command = core::ReadCommand(console);
      } catch (...) {
        return 255;  // interrupted
      }
      ++count;
      std::string line = "Taste " + std::to_string(count) + ": Befehl " +
                         std::to_string(command.code) + " Zeichen " +
                         std::to_string(command.character) + " ";
      // Scroll the history up one line within rows 3-24.
      platform::TextScreen& screen = console.screen();
      for (int row = 3; row < 24; ++row)
        for (int column = 1; column <= 80; ++column)
          screen.At(column, row) = screen.At(column, row + 1);
      core::WriteField(console, 1, 24, 80, 0x07, line);
      if (command.code == core::cmd::kEsc && last_was_esc) return 0;
      last_was_esc = command.code == core::cmd::kEsc;
    }
  });
}

apps::ModeRegistration reg("--keytest",
                           "[--headless --keys SKRIPT] [--screen-dump DATEI]: zeigt zu jeder "
                           "gedrückten Taste ihren Befehl (Esc Esc beendet)",
                           RunKeyTest);

}  // namespace
}  // namespace palvendo
