// The user's personal events in Kalvora8: entry numbers, store, read and
// delete. Key 1 is the DayKey of the event date (duplicates), key 2 the
// LongKey of the entry number (unique), key 3 the DayYearKey (duplicates).
// Every operation leaves the engine's IdxOk()/IdxError() of its last step; a
// failing step does not undo the steps before it.
#pragma once

#include <cstdint>

#include "store/chronicle_records.h"
#include "store/idx_engine.h"

namespace store {

// The largest entry number + 1; 1 for an empty set or when the step fails.
std::uint32_t NextEntryNumber(IdxHandle set);

// Stores entry (its entry_number and date): an existing entry is rewritten in
// place, moving keys 1 and 3 when its date changed; a new one is added with
// all three keys.
void StorePersonalEntry(IdxHandle set, const PersonalRecord& entry);

// Reads and decodes the record ref; false when the read failed (IdxOk() false)
// or the record read is damaged (IdxOk() true, *entry zeroed).
bool ReadPersonalEntry(IdxHandle set, RecordRef ref, PersonalRecord* entry);

// Finds entry number N through key 2; false when there is none.
bool FindPersonalEntry(IdxHandle set, std::uint32_t entry_number, RecordRef* ref,
                       PersonalRecord* entry);

// Removes the three keys of entry N and frees its record.
void DeletePersonalEntry(IdxHandle set, std::uint32_t entry_number);

}  // namespace store
