#include "store/personal_entries.h"

#include <string>
#include <vector>

#include "core/keys.h"
#include "store/chronicle_keys.h"
#include "store/chronicle_sets.h"
#include "store/var_records.h"

namespace store {
namespace {

std::span<const std::uint8_t> AsBytes(const std::string& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

}  // namespace

std::uint32_t NextEntryNumber(IdxHandle set) {
  IdxResetPosition(set, kEntryNumberKey);
  if (!IdxOk()) return 1;
  RecordRef ref = 0;
  std::string key;
  IdxStepBack(set, kEntryNumberKey, ref, key);
  if (!IdxOk()) return 1;
  return core::LongOfKey(key) + 1;
}

bool ReadPersonalEntry(IdxHandle set, RecordRef ref, PersonalRecord* entry) {
  std::string stored;
  if (!ReadVariableRecord(set, ref, &stored)) return false;
  return DecodePersonal(stored, entry);
}

bool FindPersonalEntry(IdxHandle set, std::uint32_t entry_number, RecordRef* ref,
                       PersonalRecord* entry) {
  IdxFindExact(set, kEntryNumberKey, *ref, core::LongKey(entry_number));
  if (!IdxOk()) return false;
  return ReadPersonalEntry(set, *ref, entry);
}

void StorePersonalEntry(IdxHandle set, const PersonalRecord& entry) {
  const std::string stored = EncodePersonal(entry);
  RecordRef ref = 0;
  PersonalRecord old;
  IdxFindExact(set, kEntryNumberKey, ref, core::LongKey(entry.entry_number));
  if (IdxOk()) {
    if (!ReadPersonalEntry(set, ref, &old)) return;
    if (core::EncodePackedDate(old.date) != core::EncodePackedDate(entry.date)) {
      IdxRemoveKey(set, kDayKeyNumber, ref, DayKey(old.date));
      if (!IdxOk()) return;
      IdxInsertKey(set, kDayKeyNumber, ref, DayKey(entry.date));
      if (!IdxOk()) return;
      IdxRemoveKey(set, kDayYearKeyNumber, ref, DayYearKey(old.date));
      if (!IdxOk()) return;
      IdxInsertKey(set, kDayYearKeyNumber, ref, DayYearKey(entry.date));
      if (!IdxOk()) return;
    }
    VarReplace(set, ref, AsBytes(stored));
    return;
  }
  if (IdxError() != err::kExactNotFound) return;
  VarAdd(set, ref, AsBytes(stored));
  if (!IdxOk()) return;
  IdxInsertKey(set, kDayKeyNumber, ref, DayKey(entry.date));
  if (!IdxOk()) return;
  IdxInsertKey(set, kEntryNumberKey, ref, core::LongKey(entry.entry_number));
  if (!IdxOk()) return;
  IdxInsertKey(set, kDayYearKeyNumber, ref, DayYearKey(entry.date));
}

void DeletePersonalEntry(IdxHandle set, std::uint32_t entry_number) {
  RecordRef ref = 0;
  PersonalRecord entry;
  if (!FindPersonalEntry(set, entry_number, &ref, &entry)) return;
  IdxRemoveKey(set, kEntryNumberKey, ref, core::LongKey(entry_number));
  if (!IdxOk()) return;
  IdxRemoveKey(set, kDayKeyNumber, ref, DayKey(entry.date));
  if (!IdxOk()) return;
  IdxRemoveKey(set, kDayYearKeyNumber, ref, DayYearKey(entry.date));
  if (!IdxOk()) return;
  VarRemove(set, ref);
}

}  // namespace store
