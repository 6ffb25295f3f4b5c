// The indexed-file engine: keyed storage in sets of a data file ("DAT", fixed-size
// records) and an index file ("IX", one B-tree of order 31 per key), with the page
// cache of the engine in between.
//
// Status: every operation first sets IdxOk() = true and IdxError() = 0, then
// reports failure through them; nothing throws. Preconditions checked by every
// data operation: engine not started gives 10455, a handle that is not an open
// set gives 10445, a key number outside 1..K gives 10164.
//
// Ownership: the engine owns every open set from IdxOpen to IdxClose; callers
// hold an IdxHandle (a number; 0 is never a set). Record buffers belong to the
// caller. Keys are raw byte strings of at most 30 bytes (no length prefix).
//
// Error codes:
//   9900 path not found on create      9901 too many open files
//   9903 file not found                9904 invalid file handle
//   9908 access denied on open         10000 fewer than 8 page buffers
//   10010 set not closed properly (in-use mark), or its index would not open
//   10020 record length below 21       10030 no memory for descriptors
//   10050 more than 10 keys            10055 key length outside 1-30 at create
//   10060 more than 10 keys in header  10070 short read
//   10075 short write (disk full)      10080 close of a set that is not open
//   10090 no memory at create          10100 no memory at open
//   10110 drive not ready              10120 key length from page size outside 1-30
//   10121 page size not 62*(Lk+9)+6    10125 key longer than the key length
//   10130 write to record 0 (or beyond) 10135 free of record 0 (or beyond)
//   10140 other DOS error              10160 DOS error while closing
//   10164 key number outside 1..K      10180 applying the journal failed
//   10190 set damaged: a page, chain, count or reference read from the files is
//         impossible; the operation stops and the set is never written again
//   10200 exact key not found          10210 no key >= the search key
//   10220 key to remove not found      10230 duplicate key
//   10250 no next key                  10260 no previous key
//   10270 exact pair not found (direction 0)
//   10445 invalid set handle           10450 engine started twice
//   10455 engine not started
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace store {

using IdxHandle = std::uint32_t;
using RecordRef = std::int32_t;

constexpr int kMaxKeys = 10;
constexpr int kMaxKeyLength = 30;
constexpr int kMinRecordLength = 21;
constexpr std::uint32_t kSystemReserveBytes = 131072;
constexpr std::uint16_t kSystemBufferCount = 300;

namespace err {
constexpr std::uint16_t kPathNotFound = 9900;
constexpr std::uint16_t kTooManyFiles = 9901;
constexpr std::uint16_t kFileNotFound = 9903;
constexpr std::uint16_t kBadHandle = 9904;
constexpr std::uint16_t kAccessDenied = 9908;
constexpr std::uint16_t kTooFewBuffers = 10000;
constexpr std::uint16_t kNotClosed = 10010;
constexpr std::uint16_t kRecordTooShort = 10020;
constexpr std::uint16_t kNoDescriptorMemory = 10030;
constexpr std::uint16_t kTooManyKeys = 10050;
constexpr std::uint16_t kBadKeyLength = 10055;
constexpr std::uint16_t kTooManyKeysInHeader = 10060;
constexpr std::uint16_t kShortRead = 10070;
constexpr std::uint16_t kShortWrite = 10075;
constexpr std::uint16_t kNotOpen = 10080;
constexpr std::uint16_t kNoCreateMemory = 10090;
constexpr std::uint16_t kNoOpenMemory = 10100;
constexpr std::uint16_t kDriveNotReady = 10110;
constexpr std::uint16_t kKeyLengthFromPage = 10120;
constexpr std::uint16_t kBadPageSize = 10121;
constexpr std::uint16_t kKeyTooLong = 10125;
constexpr std::uint16_t kWriteRecordZero = 10130;
constexpr std::uint16_t kFreeRecordZero = 10135;
constexpr std::uint16_t kOtherDos = 10140;
constexpr std::uint16_t kCloseFailed = 10160;
constexpr std::uint16_t kBadKeyNumber = 10164;
constexpr std::uint16_t kJournalFailed = 10180;
constexpr std::uint16_t kSetDamaged = 10190;
constexpr std::uint16_t kExactNotFound = 10200;
constexpr std::uint16_t kNoKeyAtLeast = 10210;
constexpr std::uint16_t kRemoveNotFound = 10220;
constexpr std::uint16_t kDuplicateKey = 10230;
constexpr std::uint16_t kNoNextKey = 10250;
constexpr std::uint16_t kNoPreviousKey = 10260;
constexpr std::uint16_t kPairNotFound = 10270;
constexpr std::uint16_t kInvalidHandle = 10445;
constexpr std::uint16_t kStartedTwice = 10450;
constexpr std::uint16_t kNotStarted = 10455;
}  // namespace err

// Status of the last operation of the engine or the variable-record layer.
bool IdxOk();
std::uint16_t IdxError();

// One key of a set to be created.
struct KeySpec {
  int length;       // 1-30
  bool duplicates;  // equal keys allowed (ordered by reference)
};

// Engine life. IdxStart allocates the page buffers (expanded memory first, up
// to buffer_count; main memory while reserve_bytes plus one buffer stay free)
// and returns (buffers in expanded memory << 16) + buffers in main memory.
// Fewer than 8 buffers: 10000, nothing kept. IdxStop closes every open set
// (first error reported) and releases the buffers.
std::uint32_t IdxStart(std::uint32_t reserve_bytes, std::uint16_t buffer_count);
void IdxStop();

// Sets. name: "NAME" or "DATA;INDEX" (blanks removed); extensions "DAT", "IX"
// and "DIA" replace or extend the name's own. Files are looked up without
// regard to case in their directory. IdxCreate deletes existing files of the
// name and leaves the new set closed.
void IdxCreate(std::string_view name, std::int32_t record_length, std::span<const KeySpec> keys);
void IdxOpen(IdxHandle& handle, std::string_view name);
// Opens the set's files read-only, so a set in a folder the program cannot
// write is used all the same. Every change of the set then gives 9908 and
// nothing is written at close; a journal left beside the set cannot be applied
// and gives 10010.
void IdxOpenReadOnly(IdxHandle& handle, std::string_view name);
void IdxClose(IdxHandle handle);
std::int32_t IdxKeyCount(IdxHandle handle, int key);  // entries of key 1..K
int IdxKeys(IdxHandle handle);                        // K of the set, 0 when not open
std::int32_t IdxRecordLength(IdxHandle handle);       // L of the set, 0 when not open
std::int32_t IdxRecordsAllocated(IdxHandle handle);   // highest record number handed out
std::int32_t IdxFreeRecords(IdxHandle handle);        // records on the free chain

// Fixed-size records of L bytes. buffer must hold at least L bytes (a write
// from a shorter one gives 10075). A reference outside 1..records allocated
// is never transferred: reading gives 10070, writing 10130, freeing 10135, and
// a key inserted for it 10130. References read from the files are checked
// the same way and give 10190.
void IdxAddRecord(IdxHandle handle, RecordRef& ref, std::span<const std::uint8_t> buffer);
void IdxReadRecord(IdxHandle handle, RecordRef ref, std::span<std::uint8_t> buffer);
void IdxWriteRecord(IdxHandle handle, RecordRef ref, std::span<const std::uint8_t> buffer);
void IdxFreeRecord(IdxHandle handle, RecordRef ref);

// Keys. Finds and steps set the position of the key; inserts and removals
// make it invalid, and the next step rebuilds it from the caller's key and ref
// (a step back from a key that has gone yields the greatest key below it).
// An insert or removal that fails on a file error after it began keeps the
// set's in-use mark at close, so the next open reports 10010 and the set goes
// to the repair tool instead of being used with a half-made change.
void IdxInsertKey(IdxHandle handle, int key, RecordRef ref, std::string_view key_bytes);
void IdxRemoveKey(IdxHandle handle, int key, RecordRef ref, std::string_view key_bytes);
void IdxFindExact(IdxHandle handle, int key, RecordRef& ref, std::string_view key_bytes);
void IdxFindAtLeast(IdxHandle handle, int key, RecordRef& ref, std::string& key_bytes);
void IdxFindNear(IdxHandle handle, int key, RecordRef& ref, std::string& key_bytes, int direction);
void IdxStepNext(IdxHandle handle, int key, RecordRef& ref, std::string& key_bytes);
void IdxStepBack(IdxHandle handle, int key, RecordRef& ref, std::string& key_bytes);
void IdxResetPosition(IdxHandle handle, int key);

}  // namespace store
