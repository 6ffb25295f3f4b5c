// The user's personal events in Kalvora8: entry numbers, store, read and
// delete. Key 1 is the DayKey of the event date (duplicates), key 2 the
// LongKey of the entry number (unique), key 3 the DayYearKey (duplicates).
// Reads and deletes leave the engine's IdxOk()/IdxError() of their last step.
#pragma once

#include <cstdint>

#include "store/chronicle_records.h"
#include "store/idx_engine.h"

namespace store {

// The largest entry number + 1; 1 for an empty set or when the step fails.
std::uint32_t NextEntryNumber(IdxHandle set);

// Stores entry (its entry_number and date). An existing entry of the same
// date is rewritten in its record and keeps its keys; one whose date changed
// gets a fresh record with keys 1 and 3 of its new date and key 2 moved over,
// the new record and keys written first and the old ones removed last. When a
// step of that fails, every step before it is undone and false is returned:
// the set holds what it held before. A rewrite in place that fails half-way is
// undone only by the change it runs in (IdxBeginChange). True when stored.
bool StorePersonalEntry(IdxHandle set, const PersonalRecord& entry);
// The engine's code of the step that made the last store fail; 0 after success.
std::uint16_t StoreFailure();

// Reads and decodes the record ref; false when the read failed (IdxOk() false)
// or the record read is damaged (IdxOk() true, *entry zeroed).
bool ReadPersonalEntry(IdxHandle set, RecordRef ref, PersonalRecord* entry);

// Finds entry number N through key 2; false when there is none.
bool FindPersonalEntry(IdxHandle set, std::uint32_t entry_number, RecordRef* ref,
                       PersonalRecord* entry);

// Removes the three keys of entry N and frees its record.
void DeletePersonalEntry(IdxHandle set, std::uint32_t entry_number);

}  // namespace store
