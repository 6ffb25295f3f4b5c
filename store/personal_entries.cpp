#include "store/personal_entries.h"

#include <string>
#include <utility>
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

namespace {

// The steps of a store, undone in reverse order when a later one fails.
class UndoLog {
 public:
  explicit UndoLog(IdxHandle set) : set_(set) {}
  void Added(RecordRef ref) { steps_.push_back({Step::kRecord, 0, ref, {}}); }
  void Inserted(int key, RecordRef ref, std::string bytes) {
    steps_.push_back({Step::kInserted, key, ref, std::move(bytes)});
  }
  void Removed(int key, RecordRef ref, std::string bytes) {
    steps_.push_back({Step::kRemoved, key, ref, std::move(bytes)});
  }
  // Undoes every step, newest first.
  void Undo() {
    for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
      switch (step->kind) {
        case Step::kRecord:
          VarRemove(set_, step->ref);
          break;
        case Step::kInserted:
          IdxRemoveKey(set_, step->key, step->ref, step->bytes);
          break;
        case Step::kRemoved:
          IdxInsertKey(set_, step->key, step->ref, step->bytes);
          break;
      }
    }
  }

 private:
  struct Step {
    enum Kind { kRecord, kInserted, kRemoved } kind;
    int key;
    RecordRef ref;
    std::string bytes;
  };
  IdxHandle set_;
  std::vector<Step> steps_;
};

std::uint16_t store_failure = 0;

}  // namespace

std::uint16_t StoreFailure() {
  return store_failure;
}

bool StorePersonalEntry(IdxHandle set, const PersonalRecord& entry) {
  const std::string stored = EncodePersonal(entry);
  const std::string number_key = core::LongKey(entry.entry_number);
  RecordRef old_ref = 0;
  PersonalRecord old;
  IdxFindExact(set, kEntryNumberKey, old_ref, number_key);
  const bool exists = IdxOk();
  store_failure = 0;
  if (!exists && IdxError() != err::kExactNotFound) return store_failure = IdxError(), false;
  if (exists && !ReadPersonalEntry(set, old_ref, &old)) {
    store_failure = IdxOk() ? err::kSetDamaged : IdxError();
    return false;
  }
  // Only the texts changed: the record is rewritten where it is and keeps
  // its three keys, so the entry keeps its place among those of its day.
  // (A failure half-way is undone by the change it runs in, store/set_change.h.)
  if (exists && old.date == entry.date) {
    VarReplace(set, old_ref, AsBytes(stored));
    if (!IdxOk()) return store_failure = IdxError(), false;
    return true;
  }
  UndoLog undo(set);
  auto failed = [&] {
    store_failure = IdxError();
    undo.Undo();
    return false;
  };
  // The new record and its date keys first; the old ones go last.
  RecordRef ref = 0;
  VarAdd(set, ref, AsBytes(stored));
  if (!IdxOk()) return failed();
  undo.Added(ref);
  for (const auto& [key, bytes] : {std::pair{kDayKeyNumber, DayKey(entry.date)},
                                   std::pair{kDayYearKeyNumber, DayYearKey(entry.date)}}) {
    IdxInsertKey(set, key, ref, bytes);
    if (!IdxOk()) return failed();
    undo.Inserted(key, ref, bytes);
  }
  // The number key is unique: it is moved from the old record to the new one.
  if (exists) {
    IdxRemoveKey(set, kEntryNumberKey, old_ref, number_key);
    if (!IdxOk()) return failed();
    undo.Removed(kEntryNumberKey, old_ref, number_key);
  }
  IdxInsertKey(set, kEntryNumberKey, ref, number_key);
  if (!IdxOk()) return failed();
  undo.Inserted(kEntryNumberKey, ref, number_key);
  if (exists) {
    for (const auto& [key, bytes] : {std::pair{kDayKeyNumber, DayKey(old.date)},
                                     std::pair{kDayYearKeyNumber, DayYearKey(old.date)}}) {
      IdxRemoveKey(set, key, old_ref, bytes);
      if (!IdxOk()) return failed();
      undo.Removed(key, old_ref, bytes);
    }
    // Past this point the entry is stored; a record left behind only wastes space.
    VarRemove(set, old_ref);
  }
  return true;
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
