#include "render/printer_messages.h"

#include <string>

#include "core/colour_roles.h"
#include "core/key_commands.h"
#include "core/screen_frames.h"
#include "core/screen_write.h"
#include "core/window_stack.h"
#include "render/fonts.h"

namespace render {

void ShowMemoryError(core::Console& console) {
  core::SaveScreen(console);
  core::OpenDialogFrame(console, "Fehler!", 23, 8, 33, 8);
  const std::uint8_t colour = core::ColourOf(console, core::Role::kDialogLabel);
  core::WriteAt(console, 25, 11, colour, "Der vorhandene Speicherplatz");
  core::WriteAt(console, 25, 12, colour, "reicht nicht aus!");
  core::WriteAt(console, 25, 13, colour, "Entfernen Sie bitte alle un-");
  core::WriteAt(console, 25, 14, colour, "n\x94tigen residenten Programme.");
  core::ShowKeys(console, 17);
  while (core::ReadCommand(console).code != core::cmd::kEsc) {
  }
  core::RestoreScreen(console);
}

void ShowMissingFontError(core::Console& console, int font, std::string_view page) {
  core::SaveScreen(console);
  core::OpenDialogFrame(console, "Fehler!", 23, 8, 33, 8);
  const std::uint8_t colour = core::ColourOf(console, core::Role::kDialogLabel);
  core::WriteAt(console, 25, 11, colour,
                std::string("Die Schrift ") + FontEntry(font).file_name + ".CHR");
  core::WriteAt(console, 25, 12, colour,
                "fehlt oder ist besch\x84"
                "digt.");
  core::WriteAt(console, 25, 13, colour, std::string(page) + " wurde");
  core::WriteAt(console, 25, 14, colour, "nicht gedruckt.");
  core::ShowKeys(console, 17);
  while (core::ReadCommand(console).code != core::cmd::kEsc) {
  }
  core::RestoreScreen(console);
}

}  // namespace render
