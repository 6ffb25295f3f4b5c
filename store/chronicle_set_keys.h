// What keys each indexed chronicle set carries, and the keys a stored record
// of it belongs under. Used by everything that writes a set whole (the
// chronicle builder) or checks and rebuilds one from its data file.
//
//   set       keys (length, duplicates)          key of a record
//   Kalvora1  (4, yes) (4, yes)                  DayKey(born), DayKey(died)
//   Kalvora5  (4, yes)                           DayKey(date)
//   Kalvora6  (2, yes)                           MonthDayKey(day)
//   Kalvora7  (2, yes)                           MonthDayKey(day)
//   Kalvora8  (4, yes) (4, no) (4, yes)          DayKey(date), LongKey(entry), DayYearKey(date)
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/chronicle_sets.h"
#include "store/idx_engine.h"

namespace store {

// The indexed sets among the chronicle files, in file-number order.
std::span<const ChronicleFile> IndexedChronicleSets();
bool IsIndexedSet(ChronicleFile file);

// The key table of an indexed set (empty for the fixed-record files).
std::span<const KeySpec> KeySpecsOf(ChronicleFile set);

// The record length the chronicle's sets are built with.
constexpr std::int32_t kChronicleRecordLength = 32;

// Decodes stored as a record of the set and puts its keys, in key order, into
// *keys. False for a record that does not decode.
bool KeysOfRecord(ChronicleFile set, std::string_view stored, std::vector<std::string>* keys);

}  // namespace store
