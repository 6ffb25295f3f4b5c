#include <exception>
#include <string>
#include <string_view>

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

// The closing screen's line about the settings, when they could not be
// written: centred in the same row and colour of its box.
void ShowSettingsNotSaved(core::Console& console) {
  constexpr int kColumn = 16, kRow = 13, kWidth = 50;
  constexpr std::string_view kText = "Einstellungen nicht gespeichert!";
  const std::string line = std::string((kWidth - kText.size()) / 2, ' ') + std::string(kText);
  core::WriteField(console, kColumn, kRow, kWidth, 0x1F, line);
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
  core::Console& console = *printer.console;
  if (error_code != 0) {
    int topic = HelpTopicOfError(error_code);
    if (topic >= 0) Guarded([&] { ShowHelpTopic(topic); });
  }
  core::ShowKeys(console, 0);
  core::ShowMessage(console, 15);
  bool settings_saved = printer.settings_store == nullptr;
  if (printer.settings_store)
    Guarded([&] { settings_saved = printer.settings_store->Write(printer.settings); });
  if (printer.chronicle) Guarded([&] { printer.chronicle->ShutDownEngine(); });
  if (printer.entries.remove_spool_files) Guarded([&] { printer.entries.remove_spool_files(); });
  core::ClearWindowStack(console);
  Guarded([&] {
    core::CompressedScreen closing = ClosingScreenImage();
    core::ShowStoredScreen(console, closing.data(), closing.size());
    if (!settings_saved) ShowSettingsNotSaved(console);
    core::FlushKeyboard(console);
    while (core::ReadCommand(console).code != core::cmd::kEsc) {
    }
  });
  core::ShowCursor(console);
  core::NormalCursor(console);
  core::ClearScreen(console, 0x07);
  core::GotoCell(console, 1, 1);
  // Settings that were not written are a failure a caller must see too.
  return error_code == 0 && !settings_saved ? 1 : error_code;
}

}  // namespace sheets
