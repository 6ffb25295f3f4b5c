#include <exception>

#include "core/key_commands.h"
#include "core/runtime_error.h"
#include "core/screen_cursor.h"
#include "core/screen_frames.h"
#include "core/screen_write.h"
#include "core/window_stack.h"
#include "sheets/fixed_texts.h"
#include "sheets/help_hook.h"
#include "sheets/sheet_printer.h"

namespace sheets {
namespace {

// Runs one step of the exit path; a failure in it must not stop the steps after it.
template <typename Step>
void Guarded(Step step) {
  try {
    step();
  } catch (...) {
  }
}

}  // namespace

int HelpTopicOfError(int code) {
  if (code == 4) return 93;
  if (code >= 100 && code <= 102) return 96;
  if (code == 103) return 95;
  if (code >= 150 && code <= 162) return 98;
  if (code == 203) return 97;
  if (code == 208 || code == 209) return 94;
  return -1;
}

int RunExitHandler(SheetPrinter& printer, int error_code) {
  if (error_code != 0) {
    int topic = HelpTopicOfError(error_code);
    if (topic >= 0) Guarded([&] { ShowHelpTopic(topic); });
  }
  core::ShowKeys(0);
  core::ShowMessage(15);
  if (printer.settings_store) Guarded([&] { printer.settings_store->Write(printer.settings); });
  if (printer.chronicle) Guarded([&] { printer.chronicle->ShutDownEngine(); });
  if (printer.entries.remove_spool_files) Guarded([&] { printer.entries.remove_spool_files(); });
  core::ClearWindowStack();
  Guarded([&] {
    core::CompressedScreen closing = ClosingScreenImage();
    core::ShowStoredScreen(closing.data(), closing.size());
    core::FlushKeyboard();
    while (core::ReadCommand().code != core::cmd::kEsc) {
    }
  });
  core::ShowCursor();
  core::NormalCursor();
  core::ClearScreen(0x07);
  core::GotoCell(1, 1);
  return error_code;
}

}  // namespace sheets
