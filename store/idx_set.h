// Inside the engine: the state of one open set and the file transfers of its
// data and index file. Not for callers of the engine (they use idx_engine.h).
//
// A set is open (valid mark set) from IdxOpen to IdxClose; in use once the
// in-use mark has been written; damaged once a value read from its files was
// impossible (then nothing is written to it again and every operation on it
// reports 10190).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/dos_file.h"
#include "platform/memory_budget.h"
#include "store/idx_engine.h"
#include "store/idx_format.h"
#include "store/set_change.h"

namespace store {

constexpr std::uint32_t kValidMark = 0x4B565853;  // any fixed nonzero value

struct PathLevel {
  std::int32_t page = 0;
  int index = 0;  // 0 = before the first entry
};

struct KeyState {
  KeyHeader header;
  bool changed = false;
  int length = 0;                 // Lk
  std::uint32_t slot_offset = 0;  // Ok
  std::array<PathLevel, kMaxDepth> path{};
  int depth = 0;  // 0 = no position
  bool position_valid = false;
};

struct SetState {
  std::uint32_t valid_mark = 0;
  IdxHandle handle = 0;
  platform::DosHandle data_file = platform::kNoDosHandle;
  platform::DosHandle index_file = platform::kNoDosHandle;
  SetFileNames names;
  int key_count = 0;
  std::uint32_t row_size = 0;  // S
  std::int32_t rows = 0;       // rows present after row 0
  bool read_only = false;      // opened with IdxOpenReadOnly: every change gives 9908
  bool in_use_written = false;
  bool damaged = false;
  bool unsettled = false;  // a change failed half-way: the in-use mark stays at close
  DataHeader data;
  bool data_changed = false;
  std::array<KeyState, kMaxKeys + 1> keys{};  // 1..K
  std::unique_ptr<SetChange> change;          // from IdxBeginChange to the close
  // The set record, its key descriptors and its list entry, taken from main
  // memory while the set is open (released with the set).
  platform::MemoryHold memory;
};

// Main memory an open set takes, in the order IdxOpen takes it: the set record
// (10100 when it cannot be had), a descriptor per key (10030), the entry in the
// list of open sets (10100). IdxCreate needs the set record too (10090).
constexpr std::size_t kSetRecordBytes = 96;
constexpr std::size_t kKeyDescriptorBytes = 32;
constexpr std::size_t kSetListEntryBytes = 8;

// DOS transfers with the engine's error codes (0 = done).
std::uint16_t MapDosError(int dos_error);
std::uint16_t FileRead(platform::DosHandle file, std::uint64_t offset, void* data,
                       std::size_t size_bytes);
std::uint16_t FileWrite(platform::DosHandle file, std::uint64_t offset, const void* data,
                        std::size_t size_bytes);

// Transfers of the set's data file (kDataFile) or index file (kIndexFile):
// through the change under way when there is one, else to the file.
constexpr int kDataFile = 0, kIndexFile = 1;
std::uint16_t SetRead(SetState& set, int file, std::uint64_t offset, void* data,
                      std::size_t size_bytes);
std::uint16_t SetWrite(SetState& set, int file, std::uint64_t offset, const void* data,
                       std::size_t size_bytes);

// A read that needs no copy of its own: bytes points at the size_bytes at
// offset, in the file layer's mapping of the file when it gives a view (no
// change under way), else read into scratch. Valid until the next file call.
std::uint16_t SetView(SetState& set, int file, std::uint64_t offset, std::size_t size_bytes,
                      std::vector<std::uint8_t>& scratch, const std::uint8_t*& bytes);

// Writes the in-use mark before the first change after open.
std::uint16_t MarkInUse(SetState& set);
// Marks the set damaged and answers 10190.
std::uint16_t Damaged(SetState& set);

// Records of the data file (ref already checked against the records allocated).
inline std::uint64_t RecordOffset(const SetState& set, RecordRef ref) {
  return static_cast<std::uint64_t>(ref) * static_cast<std::uint64_t>(set.data.record_length);
}
// Takes a record from the free chain or past the last and writes L bytes to it;
// on a failed write the number is given back.
std::uint16_t AddRecord(SetState& set, const std::uint8_t* bytes, RecordRef& ref);
std::uint16_t WriteRecord(SetState& set, RecordRef ref, const std::uint8_t* bytes);
std::uint16_t FreeRecord(SetState& set, RecordRef ref);

// Page slots: read (and check) into a page buffer, written from one (scratch
// holds the slot when the file layer gives no view of it).
std::uint16_t ReadPageSlot(SetState& set, int key, std::int32_t page, std::uint8_t* buffer,
                           std::vector<std::uint8_t>& scratch);
std::uint16_t WritePageSlot(SetState& set, int key, std::int32_t page, const std::uint8_t* buffer);
// A page number for key from its free chain or past the last; the file grows
// by a row of zeros when the number is beyond the rows present.
std::uint16_t AllocatePageNumber(SetState& set, int key, std::int32_t& page);
// Pushes page on the key's free chain.
std::uint16_t FreePageNumber(SetState& set, int key, std::int32_t page);

}  // namespace store
