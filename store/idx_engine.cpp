// Engine start and stop, set create/open/close and the fixed-size records.
#include "store/idx_engine.h"

#include <algorithm>
#include <cstring>

#include "platform/dos_file.h"
#include "store/idx_engine_state.h"
#include "store/idx_journal.h"

namespace store {
namespace {
// The sticky status: set by each operation, kept until the next one.
base::Status g_status;
}  // namespace

const base::Status& IdxStatus() {
  return g_status;
}
bool IdxOk() {
  return g_status.ok();
}
std::uint16_t IdxError() {
  return static_cast<std::uint16_t>(g_status.code());
}
void BeginStatus() {
  if (!g_status.ok()) g_status = base::Status();
}
void FailStatus(std::uint16_t code) {
  g_status = base::Status(code, std::string(IdxErrorText(code)));
}

EngineState g_engine_state;

OperationScope::~OperationScope() {
  Engine().cache.EndOperation();
}

SetState* CheckedSet(IdxHandle handle, int key) {
  EngineState& engine = Engine();
  if (!engine.started) {
    FailStatus(err::kNotStarted);
    return nullptr;
  }
  for (auto& set : engine.sets) {
    if (set->handle != handle) continue;
    if (set->valid_mark != kValidMark) break;
    if (set->damaged) {
      FailStatus(err::kSetDamaged);
      return nullptr;
    }
    if (key != kNoKey && (key < 1 || key > set->key_count)) {
      FailStatus(err::kBadKeyNumber);
      return nullptr;
    }
    return set.get();
  }
  FailStatus(err::kInvalidHandle);
  return nullptr;
}

std::uint32_t IdxStart(std::uint32_t reserve_bytes, std::uint16_t buffer_count,
                       platform::EmsDriver* ems, platform::DosFileLayer& files) {
  BeginStatus();
  EngineState& engine = Engine();
  if (engine.started) {
    FailStatus(err::kStartedTwice);
    return 0;
  }
  EmsHeap& heap = ProgramEmsHeap();
  // The program may have started the heap for other users already; then it
  // stays theirs at IdxStop.
  engine.started_heap = !heap.available() && heap.Start(ems);
  const int ems_limit = heap.available() ? buffer_count : 0;
  if (!Report(engine.cache.Allocate(reserve_bytes, ems_limit, &heap))) {
    if (engine.started_heap) heap.Stop();
    engine.started_heap = false;
    return 0;
  }
  engine.files = &files;
  engine.started = true;
  return static_cast<std::uint32_t>(engine.cache.ems_buffers()) << 16 |
         static_cast<std::uint32_t>(engine.cache.main_buffers());
}

std::uint16_t CloseSetFiles(SetState& set, bool write) {
  EngineState& engine = Engine();
  std::uint16_t first = 0;
  auto note = [&](std::uint16_t e) {
    if (e != 0 && first == 0) first = e;
  };
  if (!set.damaged && write) {
    if (set.key_count > 0) {
      note(engine.cache.FlushSet(set, true));
      for (int k = 1; k <= set.key_count; ++k) {
        KeyState& key = set.keys[static_cast<std::size_t>(k)];
        if (!key.changed) continue;
        std::uint8_t bytes[kKeyHeaderBytes];
        EncodeKeyHeader(key.header, bytes);
        const std::uint16_t e = SetWrite(set, kIndexFile, key.slot_offset, bytes, sizeof bytes);
        note(e);
        if (e == 0) key.changed = false;
      }
    }
    if (first == 0 && (set.in_use_written || set.data_changed)) {
      DataHeader header = set.data;
      // A change that failed half-way keeps the mark: the next open refuses the set.
      header.in_use = set.unsettled;
      std::uint8_t bytes[kDataHeaderBytes];
      EncodeDataHeader(header, bytes);
      note(SetWrite(set, kDataFile, 0, bytes, sizeof bytes));
    }
  }
  if (set.change) {
    if (first == 0 && write && !set.damaged) {
      note(set.change->Commit());
    } else {
      set.change->Discard();
    }
    engine.last_change = {set.change->journal_bytes(), set.change->set_bytes_written()};
    set.change.reset();
  }
  engine.cache.ForgetSet(set);
  platform::DosFileLayer& dos = EngineFiles();
  if (set.index_file != platform::kNoDosHandle && dos.Close(set.index_file) != 0) {
    note(err::kCloseFailed);
  }
  if (set.data_file != platform::kNoDosHandle && dos.Close(set.data_file) != 0) {
    note(err::kCloseFailed);
  }
  set.index_file = set.data_file = platform::kNoDosHandle;
  set.valid_mark = 0;
  if (set.damaged && first == 0) first = err::kSetDamaged;
  return first;
}

void RemoveSet(SetState* set) {
  auto& sets = Engine().sets;
  sets.erase(std::remove_if(sets.begin(), sets.end(),
                            [set](const std::unique_ptr<SetState>& s) { return s.get() == set; }),
             sets.end());
}

void IdxStop() {
  BeginStatus();
  EngineState& engine = Engine();
  if (!engine.started) {
    FailStatus(err::kNotStarted);
    return;
  }
  std::uint16_t first = 0;
  {
    OperationScope scope;
    for (auto& set : engine.sets) {
      // A change still under way was never finished: it is dropped.
      const std::uint16_t e = CloseSetFiles(*set, !set->change);
      if (e != 0 && first == 0) first = e;
    }
    engine.sets.clear();
  }
  engine.cache.ReleaseAll();
  if (engine.started_heap) ProgramEmsHeap().Stop();
  engine.started_heap = false;
  engine.started = false;
  Report(first);
}

void IdxCreate(std::string_view name, std::int32_t record_length, std::span<const KeySpec> keys) {
  BeginStatus();
  if (!Engine().started) return FailStatus(err::kNotStarted);
  if (record_length < kMinRecordLength) return FailStatus(err::kRecordTooShort);
  if (keys.size() > static_cast<std::size_t>(kMaxKeys)) return FailStatus(err::kTooManyKeys);
  platform::MemoryHold set_record;
  if (!set_record.Take(kSetRecordBytes)) return FailStatus(err::kNoCreateMemory);
  for (const KeySpec& key : keys) {
    if (key.length < 1 || key.length > kMaxKeyLength) return FailStatus(err::kBadKeyLength);
  }
  const SetFileNames names = ComposeSetNames(name);
  platform::DosFileLayer& dos = EngineFiles();
  dos.Delete(names.data);
  dos.Delete(names.index);
  dos.Delete(names.journal);

  auto create_error = [](int e) -> std::uint16_t {
    switch (e) {
      case platform::dos::kPathNotFound:
      case platform::dos::kFileNotFound:
        return err::kPathNotFound;
      case platform::dos::kTooManyFiles:
        return err::kTooManyFiles;
      default:
        return MapDosError(e);
    }
  };
  platform::DosHandle file = platform::kNoDosHandle;
  if (const int e = dos.Create(names.data, file)) return FailStatus(create_error(e));
  std::vector<std::uint8_t> record(static_cast<std::size_t>(record_length), 0);
  DataHeader header;
  header.record_length = record_length;
  header.key_count = static_cast<int>(keys.size());
  EncodeDataHeader(header, record.data());
  std::uint16_t error = FileWrite(file, 0, record.data(), record.size());
  if (dos.Close(file) != 0 && error == 0) error = err::kCloseFailed;
  if (error != 0) {
    dos.Delete(names.data);
    return FailStatus(error);
  }
  if (keys.empty()) return;

  if (const int e = dos.Create(names.index, file)) {
    dos.Delete(names.data);
    return FailStatus(create_error(e));
  }
  std::size_t row_size = 0;
  for (const KeySpec& key : keys) row_size += static_cast<std::size_t>(PageSizeOf(key.length));
  std::vector<std::uint8_t> row(row_size, 0);
  std::size_t offset = 0;
  for (const KeySpec& key : keys) {
    KeyHeader key_header;
    key_header.page_size = PageSizeOf(key.length);
    key_header.duplicates = key.duplicates;
    EncodeKeyHeader(key_header, row.data() + offset);
    offset += static_cast<std::size_t>(key_header.page_size);
  }
  error = FileWrite(file, 0, row.data(), row.size());
  if (dos.Close(file) != 0 && error == 0) error = err::kCloseFailed;
  if (error != 0) {
    dos.Delete(names.index);
    dos.Delete(names.data);
    FailStatus(error);
  }
}

namespace {

std::uint16_t OpenError(int dos_error) {
  switch (dos_error) {
    case platform::dos::kFileNotFound:
    case platform::dos::kPathNotFound:
      return err::kFileNotFound;
    case platform::dos::kTooManyFiles:
      return err::kTooManyFiles;
    case platform::dos::kInvalidAccess:
    case platform::dos::kAccessDenied:
      return err::kAccessDenied;
    case platform::dos::kDriveNotReady:
      return err::kDriveNotReady;
    default:
      return MapDosError(dos_error);
  }
}

std::uint16_t OpenSet(SetState& set, JournalAtOpen journal_at_open) {
  platform::DosFileLayer& dos = EngineFiles();
  if (const int e = dos.Open(set.names.data, set.read_only, set.data_file)) return OpenError(e);
  std::uint64_t data_size = 0;
  if (const int e = dos.Size(set.data_file, data_size)) return MapDosError(e);
  std::uint8_t header_bytes[kDataHeaderBytes];
  if (const std::uint16_t e = FileRead(set.data_file, 0, header_bytes, sizeof header_bytes)) {
    return e;
  }
  set.data = DecodeDataHeader(header_bytes);
  set.key_count = set.data.key_count;
  if (set.key_count > kMaxKeys) return err::kTooManyKeysInHeader;
  if (!set.memory.Take(kKeyDescriptorBytes * static_cast<std::size_t>(set.key_count))) {
    return err::kNoDescriptorMemory;
  }
  if (set.key_count > 0) {
    const int e = dos.Open(set.names.index, set.read_only, set.index_file);
    if (e != 0) {
      const std::uint16_t code = OpenError(e);
      return code == err::kTooManyFiles || code == err::kDriveNotReady ? code : err::kNotClosed;
    }
    dos.ExpectScatteredReads(set.index_file);
  }
  // A journal left behind is settled before the headers are trusted.
  bool journal = false;
  dos.Exists(set.names.journal, journal);
  if (journal && journal_at_open == JournalAtOpen::kRefuse) return err::kNotClosed;
  JournalOutcome outcome = JournalOutcome::kNone;
  if (journal) {
    if (set.read_only) return err::kNotClosed;  // the set is whole only once the journal is settled
    if (const std::uint16_t e =
            SettleJournal(set.names.journal, set.data_file, set.index_file, &outcome)) {
      return e;
    }
  }
  if (outcome == JournalOutcome::kPlayedBack) {
    if (const std::uint16_t e = FileRead(set.data_file, 0, header_bytes, sizeof header_bytes)) {
      return e;
    }
    set.data = DecodeDataHeader(header_bytes);
    if (set.data.key_count != set.key_count) return err::kJournalFailed;
    dos.Size(set.data_file, data_size);
  }
  if (set.data.in_use) return err::kNotClosed;
  const DataHeader& d = set.data;
  // Plausibility of what the header says: a damaged header is refused here.
  if (d.record_length < kMinRecordLength || d.allocated < 0 || d.free_count < 0 ||
      d.free_count > d.allocated ||
      (d.first_free != -1 && (d.first_free < 1 || d.first_free > d.allocated)) ||
      (static_cast<std::uint64_t>(d.allocated) + 1) * static_cast<std::uint64_t>(d.record_length) >
          data_size) {
    return err::kSetDamaged;
  }
  std::uint32_t offset = 0;
  std::vector<std::uint8_t> key_bytes(kKeyHeaderBytes);
  for (int k = 1; k <= set.key_count; ++k) {
    KeyState& key = set.keys[static_cast<std::size_t>(k)];
    if (const std::uint16_t e =
            FileRead(set.index_file, offset, key_bytes.data(), kKeyHeaderBytes)) {
      return e;
    }
    key.header = DecodeKeyHeader(key_bytes.data());
    if (const std::uint16_t e = CheckPageSize(key.header.page_size)) return e;
    key.length = KeyLengthOfPageSize(key.header.page_size);
    key.slot_offset = offset;
    offset += static_cast<std::uint32_t>(key.header.page_size);
  }
  set.row_size = offset;
  if (set.key_count > 0) {
    std::uint64_t index_size = 0;
    if (const int e = dos.Size(set.index_file, index_size)) return MapDosError(e);
    const std::uint64_t rows_in_file = index_size / set.row_size;
    std::int32_t rows = 0;
    for (int k = 1; k <= set.key_count; ++k) {
      const KeyHeader& header = set.keys[static_cast<std::size_t>(k)].header;
      if (header.pages < 0 || header.free_count < 0 || header.free_count > header.pages ||
          header.entries < 0 || header.root < 0 || header.root > header.pages ||
          (header.root == 0) != (header.entries == 0) ||
          (header.first_free != -1 &&
           (header.first_free < 1 || header.first_free > header.pages))) {
        return err::kSetDamaged;
      }
      rows = std::max(rows, header.pages);
    }
    if (rows_in_file < 1 || static_cast<std::uint64_t>(rows) + 1 > rows_in_file) {
      return err::kSetDamaged;
    }
    set.rows = rows;
  }
  return 0;
}

}  // namespace

namespace {
void OpenWithAccess(IdxHandle& handle, std::string_view name, bool read_only,
                    JournalAtOpen journal) {
  BeginStatus();
  handle = 0;
  EngineState& engine = Engine();
  if (!engine.started) return FailStatus(err::kNotStarted);
  auto set = std::make_unique<SetState>();
  if (!set->memory.Take(kSetRecordBytes)) return FailStatus(err::kNoOpenMemory);
  set->names = ComposeSetNames(name);
  set->read_only = read_only;
  std::uint16_t e = OpenSet(*set, journal);
  if (e == 0 && !set->memory.Take(kSetListEntryBytes)) e = err::kNoOpenMemory;
  if (e != 0) {
    platform::DosFileLayer& dos = EngineFiles();
    if (set->index_file != platform::kNoDosHandle) dos.Close(set->index_file);
    if (set->data_file != platform::kNoDosHandle) dos.Close(set->data_file);
    return FailStatus(e);
  }
  set->handle = engine.next_handle++;
  if (engine.next_handle == 0) engine.next_handle = 1;
  set->valid_mark = kValidMark;
  handle = set->handle;
  engine.sets.push_back(std::move(set));
}
}  // namespace

void IdxOpen(IdxHandle& handle, std::string_view name, JournalAtOpen journal) {
  OpenWithAccess(handle, name, false, journal);
}

void IdxOpenReadOnly(IdxHandle& handle, std::string_view name) {
  OpenWithAccess(handle, name, true, JournalAtOpen::kRefuse);
}

void CloseHandle(IdxHandle handle, bool write) {
  BeginStatus();
  EngineState& engine = Engine();
  if (!engine.started) return FailStatus(err::kNotStarted);
  SetState* set = nullptr;
  for (auto& s : engine.sets) {
    if (s->handle == handle && s->valid_mark == kValidMark) set = s.get();
  }
  if (set == nullptr) return FailStatus(err::kNotOpen);
  OperationScope scope;
  const std::uint16_t e = CloseSetFiles(*set, write);
  RemoveSet(set);
  Report(e);
}

void IdxClose(IdxHandle handle) {
  CloseHandle(handle, true);
}

std::int32_t IdxKeyCount(IdxHandle handle, int key) {
  BeginStatus();
  SetState* set = CheckedSet(handle, key);
  return set == nullptr ? 0 : set->keys[static_cast<std::size_t>(key)].header.entries;
}

int IdxKeys(IdxHandle handle) {
  BeginStatus();
  SetState* set = CheckedSet(handle);
  return set == nullptr ? 0 : set->key_count;
}

std::int32_t IdxRecordLength(IdxHandle handle) {
  BeginStatus();
  SetState* set = CheckedSet(handle);
  return set == nullptr ? 0 : set->data.record_length;
}

std::int32_t IdxRecordsAllocated(IdxHandle handle) {
  BeginStatus();
  SetState* set = CheckedSet(handle);
  return set == nullptr ? 0 : set->data.allocated;
}

std::int32_t IdxFreeRecords(IdxHandle handle) {
  BeginStatus();
  SetState* set = CheckedSet(handle);
  return set == nullptr ? 0 : set->data.free_count;
}

void IdxAddRecord(IdxHandle handle, RecordRef& ref, std::span<const std::uint8_t> buffer) {
  BeginStatus();
  ref = 0;
  SetState* set = CheckedSet(handle);
  if (set == nullptr) return;
  if (buffer.size() < static_cast<std::size_t>(set->data.record_length)) {
    return FailStatus(err::kShortWrite);
  }
  Report(AddRecord(*set, buffer.data(), ref));
}

void IdxReadRecord(IdxHandle handle, RecordRef ref, std::span<std::uint8_t> buffer) {
  BeginStatus();
  SetState* set = CheckedSet(handle);
  if (set == nullptr) return;
  if (ref < 1 || ref > set->data.allocated) return FailStatus(err::kShortRead);
  const std::size_t n = std::min(buffer.size(), static_cast<std::size_t>(set->data.record_length));
  Report(SetRead(*set, kDataFile, RecordOffset(*set, ref), buffer.data(), n));
}

void IdxWriteRecord(IdxHandle handle, RecordRef ref, std::span<const std::uint8_t> buffer) {
  BeginStatus();
  SetState* set = CheckedSet(handle);
  if (set == nullptr) return;
  if (ref < 1 || ref > set->data.allocated) return FailStatus(err::kWriteRecordZero);
  if (buffer.size() < static_cast<std::size_t>(set->data.record_length)) {
    return FailStatus(err::kShortWrite);
  }
  Report(WriteRecord(*set, ref, buffer.data()));
}

void IdxFreeRecord(IdxHandle handle, RecordRef ref) {
  BeginStatus();
  SetState* set = CheckedSet(handle);
  if (set == nullptr) return;
  if (ref < 1 || ref > set->data.allocated) return FailStatus(err::kFreeRecordZero);
  Report(FreeRecord(*set, ref));
}

}  // namespace store
