// Changes of a set brought to disk as one unit.
#include "store/idx_engine.h"
#include "store/idx_engine_state.h"

namespace store {

void IdxBeginChange(IdxHandle handle, std::size_t memory_bytes) {
  BeginStatus();
  SetState* set = CheckedSet(handle);
  if (set == nullptr || set->change) return;
  if (set->read_only) return FailStatus(err::kAccessDenied);
  OperationScope scope;
  // Pages changed before are written as they were, so the change starts from
  // files that hold everything up to now.
  if (set->key_count > 0 && !Report(Engine().cache.FlushSet(*set, false))) return;
  auto change = std::make_unique<SetChange>();
  if (!Report(change->Begin(set->data_file,
                            set->key_count > 0 ? set->index_file : platform::kNoDosHandle,
                            set->names.journal, memory_bytes))) {
    return;
  }
  set->change = std::move(change);
}

void IdxCloseDropping(IdxHandle handle) {
  CloseHandle(handle, false);
}

IdxChangeCost IdxLastChangeCost() {
  return Engine().last_change;
}

}  // namespace store
