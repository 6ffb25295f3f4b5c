#include "sheets/sheet_screen.h"

#include <string>

#include "core/colour_roles.h"
#include "core/console.h"
#include "core/key_commands.h"
#include "core/screen_frames.h"
#include "core/screen_write.h"
#include "core/window_stack.h"
#include "render/dev_page.h"
#include "render/fonts.h"
#include "render/printer_select.h"

namespace sheets {

namespace cmd = core::cmd;
using core::ColourOf;
using core::Role;

namespace {
constexpr int kMessagePrintAborted = 2;  // "Druck abgebrochen!"
}  // namespace

void TextScreenFrame::PageStarts(int page) {
  core::ShowKeys(console_, 17);
  core::ShowMessage(console_, 17);
  core::WriteNumber(console_, 8, 25, ColourOf(console_, Role::kStatusLine), page, 3, true);
}

void TextScreenFrame::BandStarts(int band, int band_count) {
  core::WriteNumber(console_, 20, 25, ColourOf(console_, Role::kStatusLine), band, 3, true);
  core::WriteAt(console_, 23, 25, ColourOf(console_, Role::kStatusLine), "/");
  core::WriteNumber(console_, 24, 25, ColourOf(console_, Role::kStatusLine), band_count, 3, true);
}

bool TextScreenFrame::NextPageReady() {
  core::SaveScreen(console_);
  core::OpenDialogFrame(console_, "Seitenumbruch", 28, 9, 24, 7);
  const std::uint8_t label = ColourOf(console_, Role::kDialogLabel);
  core::WriteAt(console_, 30, 12, label, "Positionieren Sie");
  core::WriteAt(console_, 30, 13, label, "bitte das Papier f\x81r");
  core::WriteAt(console_, 30, 14, label,
                "die n\x84"
                "chste Seite.");
  core::ShowKeys(console_, 16);
  bool go_on = false;
  for (;;) {
    const core::Command command = core::ReadCommand(console_);
    if (command.code == cmd::kEnter) {
      go_on = true;
      break;
    }
    if (command.code == cmd::kEsc) break;
  }
  core::RestoreScreen(console_);
  return go_on;
}

void TextScreenFrame::NoMemory(int) {
  core::SaveScreen(console_);
  core::OpenDialogFrame(console_, "Fehler!", 25, 9, 32, 8);
  const std::uint8_t label = ColourOf(console_, Role::kDialogLabel);
  core::WriteAt(console_, 27, 12, label, "Der vorhandene Speicherplatz");
  core::WriteAt(console_, 27, 13, label, "reicht nicht aus!");
  core::WriteAt(console_, 27, 14, label, "Entfernen Sie bitte alle un-");
  core::WriteAt(console_, 27, 15, label, "n\x94tigen residenten Programme.");
  core::ShowKeys(console_, 17);
  while (core::ReadCommand(console_).code != cmd::kEsc) {
  }
  core::RestoreScreen(console_);
}

namespace {

// A font file that would not load: the sheet was not printed, and says why.
void ShowMissingFont(core::Console& console, int font) {
  core::SaveScreen(console);
  core::OpenDialogFrame(console, "Fehler!", 25, 9, 32, 8);
  const std::uint8_t label = ColourOf(console, Role::kDialogLabel);
  core::WriteAt(console, 27, 12, label,
                std::string("Die Schrift ") + render::FontEntry(font).file_name + ".CHR");
  core::WriteAt(console, 27, 13, label,
                "fehlt oder ist besch\x84"
                "digt.");
  core::WriteAt(console, 27, 14, label, "Das Blatt wurde nicht");
  core::WriteAt(console, 27, 15, label, "gedruckt.");
  core::ShowKeys(console, 17);
  while (core::ReadCommand(console).code != cmd::kEsc) {
  }
  core::RestoreScreen(console);
}

// The chronicle did not read whole: the sheet would lack entries.
void ShowDamagedChronicle(core::Console& console, std::uint16_t code) {
  core::SaveScreen(console);
  core::OpenDialogFrame(console, "Fehler!", 25, 9, 32, 8);
  const std::uint8_t label = ColourOf(console, Role::kDialogLabel);
  core::WriteAt(console, 27, 12, label,
                "Die Chronik ist besch\x84"
                "digt");
  core::WriteAt(console, 27, 13, label, "(Fehler " + std::to_string(code) + ").");
  core::WriteAt(console, 27, 14, label, "Das Blatt wurde nicht");
  core::WriteAt(console, 27, 15, label, "gedruckt.");
  core::ShowKeys(console, 17);
  while (core::ReadCommand(console).code != cmd::kEsc) {
  }
  core::RestoreScreen(console);
}

}  // namespace

FrameResult PrintOnConfiguredPrinter(core::Console& console, const platform::Machine& machine,
                                     const SheetJob& job, const store::PrinterSettings& settings,
                                     SheetSource& source) {
  if (const std::uint16_t damage = source.TakeDamage()) {
    ShowDamagedChronicle(console, damage);
    core::ShowKeys(console, 0);
    return {};
  }
  return PrintOnConfiguredPrinter(console, machine, job, settings);
}

FrameResult PrintOnConfiguredPrinter(core::Console& console, const platform::Machine& machine,
                                     const SheetJob& job, const store::PrinterSettings& settings) {
  const render::PrinterConfig config = render::PrinterConfigOf(settings);
  TextScreenFrame screen(console);
  render::DevSetKeyPoll(render::KeyboardKeyPoll(console.keyboard()));
  render::PrinterSelect(console, *machine.ports, *machine.files, config, job.title);
  const FrameResult result = PrintSheet(
      job, {render::LayoutType(config), config.resolution, nullptr, &screen, machine.ems});
  render::PrinterDeselect();
  render::DevSetKeyPoll(nullptr);
  if (result.missing_font != 0) ShowMissingFont(console, result.missing_font);
  core::ShowKeys(console, 0);
  // The outcome stays on the message line until the next key: the send has
  // shown "Blatt gedruckt" or "Druck abgebrochen!"; a page broken off with Esc
  // never reached the send and says so here. After the memory box there is
  // nothing to add.
  if (result.open_error != 0)
    core::ShowMessage(console, 0);
  else if (result.aborted)
    core::ShowMessage(console, kMessagePrintAborted);
  return result;
}

}  // namespace sheets
