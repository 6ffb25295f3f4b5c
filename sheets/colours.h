// Colours of the sheet printer: the three built-in schemes, putting the settings
// record's colour table into effect, and the dialog "Farben ändern" that picks a
// scheme.
#pragma once

#include "core/colour_roles.h"
#include "core/console.h"
#include "sheets/settings.h"

namespace sheets {

// Copies bytes 0-26 of the record into the colour roles of the screen.
void ApplyColours(core::Console& console, const SettingsRecord& record);

// The dialog: the bar starts on "Color" whatever is in force; C, M, L (either
// case) choose at once, Up and Down move with wrap-around, Enter chooses, Esc
// leaves, F1 and Ctrl-F1 show help. A chosen scheme goes into bytes 0-26 of the
// record. True when the record differs afterwards from what it was before.
bool ChooseColours(core::Console& console, SettingsRecord& record);

}  // namespace sheets
