// Placeholder bodies until the engine lands: every call reports "not started".
#include "store/idx_check.h"
#include "store/idx_engine.h"
#include "store/var_records.h"

namespace store {
namespace {
bool g_ok = false;
std::uint16_t g_error = err::kNotStarted;
void NotStarted() {
  g_ok = false;
  g_error = err::kNotStarted;
}
}  // namespace

bool IdxOk() { return g_ok; }
std::uint16_t IdxError() { return g_error; }
std::uint32_t IdxStart(std::uint32_t, std::uint16_t) {
  NotStarted();
  return 0;
}
void IdxStop() { NotStarted(); }
void IdxCreate(std::string_view, std::int32_t, std::span<const KeySpec>) { NotStarted(); }
void IdxOpen(IdxHandle& handle, std::string_view) {
  handle = 0;
  NotStarted();
}
void IdxClose(IdxHandle) { NotStarted(); }
std::int32_t IdxKeyCount(IdxHandle, int) { return 0; }
int IdxKeys(IdxHandle) { return 0; }
std::int32_t IdxRecordLength(IdxHandle) { return 0; }
std::int32_t IdxRecordsAllocated(IdxHandle) { return 0; }
std::int32_t IdxFreeRecords(IdxHandle) { return 0; }
void IdxAddRecord(IdxHandle, RecordRef&, std::span<const std::uint8_t>) { NotStarted(); }
void IdxReadRecord(IdxHandle, RecordRef, std::span<std::uint8_t>) { NotStarted(); }
void IdxWriteRecord(IdxHandle, RecordRef, std::span<const std::uint8_t>) { NotStarted(); }
void IdxFreeRecord(IdxHandle, RecordRef) { NotStarted(); }
void IdxInsertKey(IdxHandle, int, RecordRef, std::string_view) { NotStarted(); }
void IdxRemoveKey(IdxHandle, int, RecordRef, std::string_view) { NotStarted(); }
void IdxFindExact(IdxHandle, int, RecordRef&, std::string_view) { NotStarted(); }
void IdxFindAtLeast(IdxHandle, int, RecordRef&, std::string&) { NotStarted(); }
void IdxFindNear(IdxHandle, int, RecordRef&, std::string&, int) { NotStarted(); }
void IdxStepNext(IdxHandle, int, RecordRef&, std::string&) { NotStarted(); }
void IdxStepBack(IdxHandle, int, RecordRef&, std::string&) { NotStarted(); }
void IdxResetPosition(IdxHandle, int) { NotStarted(); }
void VarStart(std::int32_t) { NotStarted(); }
void VarFit(IdxHandle) { NotStarted(); }
void VarStop() {}
void VarAdd(IdxHandle, RecordRef&, std::span<const std::uint8_t>) { NotStarted(); }
void VarRead(IdxHandle, RecordRef, std::span<std::uint8_t>, std::size_t& n) {
  n = 0;
  NotStarted();
}
void VarReplace(IdxHandle, RecordRef, std::span<const std::uint8_t>) { NotStarted(); }
void VarRemove(IdxHandle, RecordRef) { NotStarted(); }
IdxCheckReport IdxCheck(IdxHandle) {
  NotStarted();
  return {false, {"engine not started"}};
}

}  // namespace store
