// The engine's error codes as one list of (constant, number, text): the
// constants of store::err and the table IdxErrorText reads are both made from
// it, so a code and its meaning are written once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// clang-format off
#define KALVORA_IDX_ERRORS(X)                                                              \
  X(kPathNotFound,        9900,  "path not found on create")                              \
  X(kTooManyFiles,        9901,  "too many open files")                                   \
  X(kFileNotFound,        9903,  "file not found")                                        \
  X(kBadHandle,           9904,  "invalid file handle")                                   \
  X(kAccessDenied,        9908,  "access denied on open")                                 \
  X(kTooFewBuffers,       10000, "fewer than 8 page buffers")                             \
  X(kNotClosed,           10010, "set not closed properly (in-use mark), or its index "   \
                                 "would not open")                                        \
  X(kRecordTooShort,      10020, "record length below 21")                                \
  X(kNoDescriptorMemory,  10030, "no memory for descriptors")                             \
  X(kTooManyKeys,         10050, "more than 10 keys")                                     \
  X(kBadKeyLength,        10055, "key length outside 1-30 at create")                     \
  X(kTooManyKeysInHeader, 10060, "more than 10 keys in header")                           \
  X(kShortRead,           10070, "short read")                                            \
  X(kShortWrite,          10075, "short write (disk full)")                               \
  X(kNotOpen,             10080, "close of a set that is not open")                       \
  X(kNoCreateMemory,      10090, "no memory at create")                                   \
  X(kNoOpenMemory,        10100, "no memory at open")                                     \
  X(kDriveNotReady,       10110, "drive not ready")                                       \
  X(kKeyLengthFromPage,   10120, "key length from page size outside 1-30")                \
  X(kBadPageSize,         10121, "page size not 62*(Lk+9)+6")                             \
  X(kKeyTooLong,          10125, "key longer than the key length")                        \
  X(kWriteRecordZero,     10130, "write to record 0 (or beyond)")                         \
  X(kFreeRecordZero,      10135, "free of record 0 (or beyond)")                          \
  X(kOtherDos,            10140, "other DOS error")                                       \
  X(kCloseFailed,         10160, "DOS error while closing")                               \
  X(kBadKeyNumber,        10164, "key number outside 1..K")                               \
  X(kJournalFailed,       10180, "the journal is damaged or could not be played back "    \
                                 "or written")                                            \
  X(kSetDamaged,          10190, "set damaged: a page, chain, count or reference read "   \
                                 "from the files is impossible; the operation stops and " \
                                 "the set is never written again")                        \
  X(kExactNotFound,       10200, "exact key not found")                                   \
  X(kNoKeyAtLeast,        10210, "no key >= the search key")                              \
  X(kRemoveNotFound,      10220, "key to remove not found")                               \
  X(kDuplicateKey,        10230, "duplicate key")                                         \
  X(kNoNextKey,           10250, "no next key")                                           \
  X(kNoPreviousKey,       10260, "no previous key")                                       \
  X(kPairNotFound,        10270, "exact pair not found (direction 0)")                    \
  X(kInvalidHandle,       10445, "invalid set handle")                                    \
  X(kStartedTwice,        10450, "engine started twice")                                  \
  X(kNotStarted,          10455, "engine not started")
// clang-format on

namespace store {

namespace err {
#define KALVORA_IDX_ERROR_CONSTANT(name, number, text) constexpr std::uint16_t name = number;
KALVORA_IDX_ERRORS(KALVORA_IDX_ERROR_CONSTANT)
#undef KALVORA_IDX_ERROR_CONSTANT
}  // namespace err

struct IdxErrorEntry {
  std::uint16_t number;
  std::string_view text;
};

inline constexpr IdxErrorEntry kIdxErrors[] = {
#define KALVORA_IDX_ERROR_ENTRY(name, number, text) {err::name, text},
    KALVORA_IDX_ERRORS(KALVORA_IDX_ERROR_ENTRY)
#undef KALVORA_IDX_ERROR_ENTRY
};

// The meaning of an engine error code; "" for 0 and for a number not in the list.
constexpr std::string_view IdxErrorText(std::uint16_t number) {
  for (const IdxErrorEntry& entry : kIdxErrors)
    if (entry.number == number) return entry.text;
  return {};
}

// The list is kept in ascending order, which also keeps every number unique.
constexpr bool IdxErrorsAscending() {
  for (std::size_t i = 1; i < std::size(kIdxErrors); ++i)
    if (kIdxErrors[i - 1].number >= kIdxErrors[i].number) return false;
  return true;
}
static_assert(IdxErrorsAscending(), "engine error numbers must ascend");

}  // namespace store
