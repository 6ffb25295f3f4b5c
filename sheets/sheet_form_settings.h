// The choices of a sheet's dialog and the settings record that keeps them
// between runs: read when the dialog opens, written back each time it prints.
// A yes/no byte reads as choice 0 "Ja" when not 0, else 1 "Nein", and is
// written as 1 or 0; an index byte out of range reads as choice 0.
#pragma once

#include <vector>

#include "sheets/settings.h"
#include "sheets/sheet_forms.h"

namespace sheets {

// One number per line of form: the stored choice of each choice line, 0 for
// the fields.
std::vector<int> ChoicesFromSettings(const SheetForm& form, const SettingsRecord& settings);

// Writes the choice lines' numbers of choices into their bytes of settings.
void StoreChoices(const SheetForm& form, const std::vector<int>& choices, SettingsRecord& settings);

}  // namespace sheets
