// The dialog "Persönliche Daten eingeben": the user's own dated entries in
// Kalvora8 are created, changed and deleted in a form of six fields (entry
// number, date, name or title, three text lines), and picked from the list of
// recorded entries. Finishing the last field with Enter stores the entry and
// starts over with an empty form; Esc anywhere leaves the dialog.
//
// Every change of the set (a store or a delete) runs through PersonalSet::Write
// (sheets/personal_set.h), which holds the set's write lock and brings the
// change to disk. A store that fails leaves the set as it was, shows
// "Eintrag nicht gespeichert!" and keeps the form, going on at the date field.
#pragma once

#include <cstdint>

#include "core/console.h"
#include "sheets/personal_set.h"

namespace sheets {

void EditPersonalData(core::Console& console, PersonalSet& set);

// The list "Erfasste persönliche Daten" over key 3 of the set; true with the
// chosen entry's number after Enter on an entry, false after Esc or on an
// empty list.
bool ChoosePersonalEntry(core::Console& console, store::IdxHandle set, std::uint32_t* entry_number);

}  // namespace sheets
