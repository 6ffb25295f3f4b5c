#include "sheets/printer_config_dialog.h"

#include <algorithm>
#include <string>

#include "base/cp437.h"
#include "core/colour_roles.h"
#include "core/screen_frames.h"
#include "core/screen_write.h"
#include "core/window_stack.h"
#include "render/port_route_text.h"
#include "render/printer_types.h"
#include "sheets/help_hook.h"

namespace sheets {
namespace {

using core::ColourOf;
using core::Role;
namespace at = store::printer_setting;

struct FieldInfo {
  std::string_view label;
  std::size_t offset;
  int row;
  int help_topic;
  std::array<std::string_view, 10> choices;
  int count;
};

const FieldInfo kFields[kConfigFields] = {
    {"Drucker-Typ",
     at::kPrinterType,
     9,
     61,
     {"IBM Proprinter", "IBM Proprinter XL24", "Epson FX / LX", "Epson LQ", "NEC Pinwriter",
      "HP Laserjet", "HP Deskjet", "Kyocera Laser", "Postscript", "PDF-Datei"},
     10},
    {"Drucker-Port",
     at::kPort,
     11,
     63,
     {"LPT 1", "LPT 2", "LPT 3", "COM 1", "COM 2", "COM 3", "COM 4", "DOS Queue"},
     8},
    {" Wortl\x84nge", at::kWordLength, 12, 631, {"7 Bits", "8 Bits"}, 2},
    {" Stopbits", at::kStopBits, 13, 632, {"1", "2"}, 2},
    {" Parit\x84t", at::kParity, 14, 633, {"None", "Odd", "Even"}, 3},
    {" Baudrate",
     at::kBaudRate,
     15,
     634,
     {"110", "150", "300", "600", "1200", "2400", "4800", "9600"},
     8},
    {"Unidirektional", at::kUnidirectional, 17, 62, {"Ja", "Nein"}, 2},
    {"Aufl\x94sung", at::kResolution, 18, 64, {"300 dpi", "150 dpi", "100 dpi", "75 dpi"}, 4},
};

constexpr int kWindowColumn = 17, kWindowRow = 6, kWindowWidth = 46, kWindowHeight = 15;
constexpr int kLabelColumn = 19, kValueColumn = 39;
constexpr int kKeysConfig = 7;  // "[Leertaste] Auswahl   [F10] Probedruck    [Esc]"
constexpr int kRouteRow = 24;
constexpr int kPdfChoice = 9;  // after the nine printer types

const FieldInfo& Field(int field) {
  return kFields[std::clamp(field, 1, kConfigFields) - 1];
}

int Width(int field) {
  const FieldInfo& info = Field(field);
  std::size_t width = 0;
  for (int i = 0; i < info.count; ++i) width = std::max(width, info.choices[i].size());
  return static_cast<int>(width);
}

void DrawField(core::Console& console, int field, const SettingsRecord& copy, bool active) {
  const FieldInfo& info = Field(field);
  const int width = std::max(Width(field), static_cast<int>(info.label.size()));
  if (!ConfigFieldApplies(field, copy)) {
    const std::uint8_t blank = ColourOf(console, Role::kDialogBackground);
    core::WriteField(console, kLabelColumn, info.row, 19, blank, "");
    core::WriteField(console, kValueColumn, info.row, width, blank, "");
    return;
  }
  core::WriteField(console, kLabelColumn, info.row, 19, ColourOf(console, Role::kDialogLabel),
                   info.label);
  core::WriteField(console, kValueColumn, info.row, Width(field),
                   ColourOf(console, active ? Role::kActiveField : Role::kFieldValue),
                   ConfigChoiceText(field, ConfigChoice(field, copy)));
}

void DrawAll(core::Console& console, const SettingsRecord& copy) {
  for (int field = 1; field <= kConfigFields; ++field) DrawField(console, field, copy, false);
}

// The line above the status line: where a page of the copy would go.
void DrawRoute(core::Console& console, const platform::PrinterPorts& ports,
               const SettingsRecord& copy) {
  const std::string line =
      base::Utf8ToCp437(render::ConfiguredRouteLine(ports, render::PrinterConfigOf(copy)));
  core::WriteField(console, 1, kRouteRow, 80, ColourOf(console, Role::kStatusLine), " " + line);
}

}  // namespace

bool ConfigFieldApplies(int field, const SettingsRecord& copy) {
  const int type = copy[at::kPrinterType];
  const int port = copy[at::kPort];
  // A PDF file needs neither port nor printer settings.
  if (copy.pdf_output) return field == 1;
  switch (field) {
    case 1:
    case 2:
      return true;
    case 3:
    case 4:
    case 5:
    case 6:
      return port >= 3 && port <= 6;
    case 7:
      return type <= 4;
    case 8:
      return type >= 5 && type <= 7;
    default:
      return false;
  }
}

int NextConfigField(int field, int direction, const SettingsRecord& copy) {
  const int step = direction < 0 ? -1 : 1;
  for (int tries = 0; tries < kConfigFields; ++tries) {
    field += step;
    if (field > kConfigFields) field = 1;
    if (field < 1) field = kConfigFields;
    if (ConfigFieldApplies(field, copy)) return field;
  }
  return 1;
}

int ConfigChoice(int field, const SettingsRecord& copy) {
  if (field == 1 && copy.pdf_output) return kPdfChoice;
  const std::uint8_t stored = copy[Field(field).offset];
  if (field == 7) return stored ? 0 : 1;  // "Ja" is stored as 1
  return stored < (field == 1 ? kPdfChoice : Field(field).count) ? stored : 0;
}

void StepConfigChoice(int field, SettingsRecord* copy) {
  const int next = (ConfigChoice(field, *copy) + 1) % Field(field).count;
  if (field == 1) {
    // The PDF choice keeps the stored type (Postscript, the one before it).
    copy->pdf_output = next == kPdfChoice;
    if (next != kPdfChoice) (*copy)[at::kPrinterType] = static_cast<std::uint8_t>(next);
    return;
  }
  (*copy)[Field(field).offset] = static_cast<std::uint8_t>(field == 7 ? (next == 0 ? 1 : 0) : next);
}

std::string_view ConfigChoiceText(int field, int choice) {
  const FieldInfo& info = Field(field);
  return choice >= 0 && choice < info.count ? info.choices[choice] : std::string_view();
}

int ConfigChoiceCount(int field) {
  return Field(field).count;
}
int ConfigHelpTopic(int field) {
  return Field(field).help_topic;
}

ConfirmState ConfirmKey(ConfirmState state, core::Command command) {
  state.help = false;
  switch (command.code) {
    case core::cmd::kUp:
    case core::cmd::kDown:
      state.item = 3 - state.item;
      break;
    case core::cmd::kEnter:
      state.done = true;
      break;
    case core::cmd::kEsc:
      if (state.item == 1) {
        state.item = 2;
      } else {
        state.done = true;
      }
      break;
    case core::cmd::kF1:
      state.help = true;
      break;
    case core::cmd::kChar: {
      const int c = command.character & ~0x20;  // letters in either case
      if (c == 'O' || c == 'V') {
        state.item = c == 'O' ? 1 : 2;
        state.done = true;
      }
      break;
    }
    default:
      break;
  }
  return state;
}

bool ConfirmChanges(core::Console& console) {
  core::SaveScreen(console);
  core::OpenDialogFrame(console,
                        "\x8E"
                        "nderungen",
                        31, 8, 17, 6);
  ConfirmState state;
  const std::uint8_t text = ColourOf(console, Role::kMenuText);
  for (;;) {
    for (int item = 1; item <= 2; ++item) {
      const int row = 10 + item;
      const std::uint8_t colour = item == state.item ? ColourOf(console, Role::kMenuBar) : text;
      core::WriteField(console, 33, row, 13, colour, item == 1 ? "Ok, speichern" : "Verwerfen");
      if (item != state.item)
        core::PaintAttr(console, 33, row, ColourOf(console, Role::kHotKey), 1);
    }
    state = ConfirmKey(state, core::ReadCommand(console));
    if (state.help) ShowHelpTopic(67);
    if (state.done) break;
  }
  core::RestoreScreen(console);
  return state.item == 1;
}

void ConfigurePrinter(core::Console& console, const platform::PrinterPorts& ports,
                      SettingsRecord& live,
                      const std::function<void(const SettingsRecord&)>& test_print) {
  core::SaveScreen(console);
  core::OpenDialogFrame(console, "Konfiguration", kWindowColumn, kWindowRow, kWindowWidth,
                        kWindowHeight);
  SettingsRecord copy = live;
  DrawAll(console, copy);
  DrawRoute(console, ports, copy);
  core::ShowKeys(console, kKeysConfig);
  int field = 1;
  int direction = 1;
  bool leave = false;
  while (!leave) {
    if (!ConfigFieldApplies(field, copy)) field = NextConfigField(field, direction, copy);
    DrawField(console, field, copy, true);
    const core::Command command = core::ReadCommand(console);
    switch (command.code) {
      case core::cmd::kChar:
        if (command.character == ' ') StepConfigChoice(field, &copy);
        DrawField(console, field, copy, true);
        if (field <= 2) DrawRoute(console, ports, copy);
        continue;
      case core::cmd::kUp:
        direction = -1;
        break;
      case core::cmd::kDown:
      case core::cmd::kEnter:
        direction = 1;
        break;
      case core::cmd::kEsc:
        leave = true;
        break;
      case core::cmd::kF1:
        ShowHelpTopic(ConfigHelpTopic(field));
        continue;
      case core::cmd::kCtrlF1:
        ShowHelpTopic(0);
        continue;
      case core::cmd::kF1 + 9:  // F10
        if (test_print) test_print(live);
        core::ShowKeys(console, kKeysConfig);
        continue;
      default:
        continue;  // other keys do not end the field
    }
    DrawField(console, field, copy, false);
    if (field <= 2) DrawAll(console, copy);
    if (!leave) field = NextConfigField(field, direction, copy);
  }
  const bool changed = copy.bytes != live.bytes || copy.pdf_output != live.pdf_output;
  if (changed && ConfirmChanges(console)) live = copy;
  core::RestoreScreen(console);
}

}  // namespace sheets
