// The printer configuration dialog ("Konfiguration"): printer type (the nine
// printers, then "PDF-Datei"), port, the four serial settings, unidirectional
// printing and the laser resolution, on a working copy of the settings record.
// The line above the status line says where a page of the copy would go. Space steps a field's
// choice (wrapping), Up/Down/Return move between the fields that apply (wrapping 8 -> 1 and 1 ->
// 8), F10 prints the test page with the settings in force before the dialog, F1 shows the field's
// help topic, Ctrl+F1 the index, Esc leaves. A changed copy is kept only when the user confirms
// "Ok, speichern".
//
// The logic is plain functions over the copy (tests drive them); the dialog
// loop draws and reads keys.
#pragma once

#include <functional>
#include <string_view>

#include "core/console.h"
#include "core/key_commands.h"
#include "platform/printer_ports.h"
#include "sheets/settings.h"

namespace sheets {

constexpr int kConfigFields = 8;

// Field 1-8: shown and editable for this copy (serial fields only for COM
// ports, unidirectional for dot-matrix types, resolution for types 5-7).
bool ConfigFieldApplies(int field, const SettingsRecord& copy);
// The field reached from field by moving one step in direction (+1 or -1),
// passing over fields that do not apply; wraps around.
int NextConfigField(int field, int direction, const SettingsRecord& copy);
// The choice the field shows (index into ConfigChoices), and Space's step to
// the next one (after the last back to the first).
int ConfigChoice(int field, const SettingsRecord& copy);
void StepConfigChoice(int field, SettingsRecord* copy);
std::string_view ConfigChoiceText(int field, int choice);
int ConfigChoiceCount(int field);
int ConfigHelpTopic(int field);

// The confirmation "Änderungen": its state and one key's effect.
struct ConfirmState {
  int item = 1;  // 1 "Ok, speichern", 2 "Verwerfen"
  bool done = false;
  bool help = false;  // the key asked for help topic 67
};
ConfirmState ConfirmKey(ConfirmState state, core::Command command);

// The whole dialog over the live record; its route line asks the ports where
// a page would go. test_print gets the record in force before the dialog (the
// live one).
void ConfigurePrinter(core::Console& console, const platform::PrinterPorts& ports,
                      SettingsRecord& live,
                      const std::function<void(const SettingsRecord&)>& test_print);
// Asks "Ok, speichern" or "Verwerfen"; true to save.
bool ConfirmChanges(core::Console& console);

}  // namespace sheets
