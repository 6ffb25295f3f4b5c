// The dialog "Persönliche Daten eingeben": the user's own dated entries in
// Kalvora8 are created, changed and deleted in a form of six fields (entry
// number, date, name or title, three text lines), and picked from the list of
// recorded entries. Finishing the last field with Enter stores the entry and
// starts over with an empty form; Esc anywhere leaves the dialog.
//
// Every change of the set (a store or a delete) runs through the write guard,
// which the program uses to hold the set's write lock and to bring the change
// to disk; without a guard the change runs as it is. A store that fails leaves
// the set as it was, shows "Eintrag nicht gespeichert!" and keeps the form.
#pragma once

#include <cstdint>
#include <functional>

#include "store/idx_engine.h"

namespace sheets {

// Runs change and gives its result; false also when the guard could not run it.
using WriteGuard = std::function<bool(const std::function<bool()>& change)>;

void EditPersonalData(store::IdxHandle set, const WriteGuard& guard = {});

// The list "Erfasste persönliche Daten" over key 3 of the set; true with the
// chosen entry's number after Enter on an entry, false after Esc or on an
// empty list.
bool ChoosePersonalEntry(store::IdxHandle set, std::uint32_t* entry_number);

}  // namespace sheets
